#include "cli/common.h"

namespace tavrel::cli {
void RegisterMkdict(CLI::App&) {}
}  // namespace tavrel::cli
