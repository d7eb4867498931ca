/*
 * Builds the tavrel-cli app, registers each command group, requires exactly one sub-command and
 * parses, which runs that command's callback; any CLI::ParseError, including the RuntimeError a
 * callback throws, becomes the exit code through app.exit.
 */
#include <CLI/CLI.hpp>

#include "cli/common.h"

int main(int argc, char** argv) {
    CLI::App app{"tavrel-cli: the Tavrel word and game engine from a terminal"};
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "Help for every command");
    tavrel::cli::RegisterDictionaryCommands(app);
    tavrel::cli::RegisterEditCommands(app);
    tavrel::cli::RegisterMkdict(app);
    tavrel::cli::RegisterBenchLoad(app);
    tavrel::cli::RegisterSearchCommands(app);
    tavrel::cli::RegisterGameCommands(app);
    tavrel::cli::RegisterSoak(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return 0;
}
