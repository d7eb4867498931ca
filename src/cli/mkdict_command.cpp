// mkdict: a dictionary file made from word lists or a hunspell dictionary.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "cli/common.h"
#include "engine/common/file_io.h"
#include "engine/words/hunspell_expand.h"
#include "engine/words/word_list_import.h"

namespace tavrel::cli {

namespace {

using engine::Status;

// files holds one or more sources followed by the output path. caseRule and encoding are keys into
// the maps in RunMkdict, restricted by IsMember to the keys those maps contain.
struct MkdictOptions {
    std::string language;
    bool hunspell = false;
    std::string caseRule = "any";
    std::string encoding = "auto";
    std::vector<std::string> stopLists;
    std::vector<std::string> addLists;
    std::string namesFrom;
    bool needVowel = false;
    bool dropRomanNumerals = false;
    bool dropAttachedPronouns = false;
    int maxVerbLength = 0;
    std::vector<std::string> files;  // sources, then the output
};

// Replaces the extension, so "de/de_DE.dic" gives "de/de_DE.aff". A name with no extension gets
// ".aff" appended.
std::string AffixFileOf(const std::string& dic) {
    std::filesystem::path p(dic);
    return p.replace_extension(".aff").string();
}

// The .aff file is read first. A failure to read either file is returned before any parsing
// happens.
Status LoadHunspell(const std::string& dic, engine::HunspellDictionary& out) {
    std::string aff, words;
    const std::string affPath = AffixFileOf(dic);
    if (Status s = engine::ReadWholeFile(affPath, aff); !s) return s;
    if (Status s = engine::ReadWholeFile(dic, words); !s) return s;
    return out.Parse(aff, words, affPath, dic);
}

// The order matters. The rules, including stop words and names, are complete before they are moved
// into the import. Then the sources are added, then the add lists. Finish produces the bytes, and
// the statistics are printed even when Finish fails. The output is written only after the bytes
// load back as a tree.
int RunMkdict(const MkdictOptions& o) {
    auto lang = engine::ParseLanguage(o.language);
    if (!lang) return Fail("no language '" + o.language + "'");
    static const std::map<std::string, engine::CaseRule> Cases = {
        {"any", engine::CaseRule::Any},
        {"lower", engine::CaseRule::LowerOnly},
        {"noun", engine::CaseRule::NounCapital}};
    static const std::map<std::string, engine::TextEncoding> Encodings = {
        {"auto", engine::TextEncoding::Auto},
        {"utf-8", engine::TextEncoding::Utf8},
        {"latin-1", engine::TextEncoding::Latin1}};
    // o.files.end() - 1 needs at least two files, which expected(2, -1) enforces. For example,
    // "a.txt b.txt out.dic" gives the sources a.txt and b.txt and the output out.dic.
    const std::vector<std::string> sources(o.files.begin(), o.files.end() - 1);
    const std::string output = o.files.back();

    engine::ImportRules rules;
    rules.language = *lang;
    // at() cannot throw for strings accepted by IsMember. Any other key would throw
    // std::out_of_range.
    rules.caseRule = Cases.at(o.caseRule);
    rules.needVowel = o.needVowel;
    rules.dropRomanNumerals = o.dropRomanNumerals;
    rules.dropAttachedPronouns = o.dropAttachedPronouns;
    rules.maxVerbFormLength = o.maxVerbLength;
    for (const auto& path : o.stopLists) {
        std::string bytes;
        Status s = engine::ReadWholeFile(path, bytes);
        // Stop words from every --stop file go into one set, and the first file that fails to read
        // or parse ends the run.
        if (s) s = engine::ReadStopList(bytes, path, *lang, rules.stopWords);
        if (!s) return Fail(s.message());
    }
    if (!o.namesFrom.empty()) {
        engine::HunspellDictionary names;
        if (Status s = LoadHunspell(o.namesFrom, names); !s) return Fail(s.message());
        rules.namesAndAbbreviations = engine::NamesAndAbbreviations(names);
    }

    // rules is moved into the import here, so it must not be used after this line.
    engine::WordListImport import(std::move(rules));
    for (const auto& path : sources) {
        if (o.hunspell) {
            engine::HunspellDictionary dictionary;
            if (Status s = LoadHunspell(path, dictionary); !s) return Fail(s.message());
            import.AddHunspell(dictionary);
        } else {
            std::string bytes;
            Status s = engine::ReadWholeFile(path, bytes);
            if (s) s = import.AddWordList(bytes, Encodings.at(o.encoding), path);
            if (!s) return Fail(s.message());
        }
    }
    for (const auto& path : o.addLists) {
        std::string bytes;
        Status s = engine::ReadWholeFile(path, bytes);
        // Add lists are always read as UTF-8, whatever --encoding says, and are passed with the
        // trailing true flag.
        if (s) s = import.AddWordList(bytes, engine::TextEncoding::Utf8, path, true);
        if (!s) return Fail(s.message());
    }

    std::string bytes;
    Status made = import.Finish(bytes);
    const auto& st = import.Stats();
    auto line = [](const std::string& label, long long n) {
        std::printf("  %-24s %9lld\n", label.c_str(), n);
    };
    std::printf("%s\n", output.c_str());
    line("words read", st.read);
    line("kept", st.kept);
    long long dropped = 0;
    // The dropped total sums every reason; the lines per reason below appear only for reasons with
    // a non-zero count.
    for (long long n : st.dropped) dropped += n;
    line("dropped", dropped);
    for (int r = 0; r < engine::DropReasonCount; ++r)
        if (st.dropped[std::size_t(r)] > 0)
            line("  " + std::string(engine::DropReasonName(engine::DropReason(r))),
                 st.dropped[std::size_t(r)]);
    line("section headers", st.headers);
    line("tree entries", st.entries);
    // Flushes the summary, which went through printf to stdout, so it appears before any Fail
    // message written to std::cerr.
    std::fflush(stdout);
    if (!made) return Fail(output + ": " + made.message());
    // Even a successful Finish fails the run when no word was kept.
    if (st.kept == 0) return Fail(output + ": no word was kept");

    // What is written must load: the game has no other check.
    engine::WordTree check;
    // The bytes must load back as a tree before anything is written, so a file the game cannot
    // load is never produced.
    if (Status s = check.LoadFromBytes(bytes, output); !s) return Fail(s.message());
    if (Status s = engine::WriteFileAtomically(output, bytes); !s) return Fail(s.message());
    return 0;
}

}  // namespace

void RegisterMkdict(CLI::App& app) {
    auto o = std::make_shared<MkdictOptions>();
    auto* cmd = app.add_subcommand("mkdict", "Make a dictionary file from word lists");
    cmd->add_option("--lang", o->language, "Language: 0..6 or its name")->required();
    cmd->add_flag("--hunspell", o->hunspell,
                  "Sources are hunspell .dic files (the .aff beside each), expanded");
    cmd->add_option("--case", o->caseRule,
                    "Capitals allowed: any, lower (none), noun (only the first letter)")
        ->check(CLI::IsMember({"any", "lower", "noun"}));
    cmd->add_option("--encoding", o->encoding,
                    "Encoding of word lists: auto (UTF-8, else Latin-1), utf-8, latin-1")
        ->check(CLI::IsMember({"auto", "utf-8", "latin-1"}));
    cmd->add_option("--stop", o->stopLists, "A list of non-words to leave out (UTF-8)")
        ->check(CLI::ExistingFile)
        ->allow_extra_args(false);
    cmd->add_option("--add", o->addLists,
                    "A list of words to add as they are, past the case and stop rules (UTF-8)")
        ->check(CLI::ExistingFile)
        ->allow_extra_args(false);
    cmd->add_option("--names-from", o->namesFrom,
                    "A hunspell .dic whose proper names and abbreviations are left out")
        ->check(CLI::ExistingFile);
    cmd->add_flag("--need-vowel", o->needVowel, "Leave out words without a vowel");
    cmd->add_flag("--drop-roman-numerals", o->dropRomanNumerals,
                  "Leave out Roman numerals of three letters or more");
    cmd->add_flag("--drop-attached-pronouns", o->dropAttachedPronouns,
                  "Leave out Spanish verb forms with pronouns attached (hunspell sources)");
    cmd->add_option("--max-verb-length", o->maxVerbLength,
                    "Longest form made from an infinitive, in letters (hunspell sources)")
        ->check(CLI::Range(0, engine::MaxWordLength));
    // expected(2, -1) requires at least one source and the output.
    cmd->add_option("files", o->files, "SOURCE... OUTPUT")->required()->expected(2, -1);
    cmd->callback([o] {
        if (const int code = RunMkdict(*o); code != 0) throw CLI::RuntimeError(code);
    });
}

}  // namespace tavrel::cli
