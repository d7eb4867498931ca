#include "engine/words/word_tree.h"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <utility>

namespace tavrel::engine {

namespace {
constexpr unsigned char EofMark = 0x1A;

std::string Where(std::string_view name, std::size_t offset) {
    return std::string(name) + ": byte offset " + std::to_string(offset) + ": ";
}
}  // namespace

WordTree::WordTree() : entries_(2), nodes_(1) { entries_[1].depth = 1; }

Status ReadWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Status::Error(path + ": " + std::strerror(errno));
    std::string data;
    // One read of the whole file when its size is known.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0) data.reserve(std::size_t(size));
        std::rewind(f);
    }
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return Status::Error(path + ": read error");
    bytes = std::move(data);
    return Status::Ok();
}

Status WordTree::LoadDictionary(const std::string& path) {
    std::string bytes;
    if (Status s = ReadWholeFile(path, bytes); !s) return s;
    return LoadFromBytes(bytes, path);
}

Status WordTree::LoadFromBytes(std::string_view bytes, std::string_view name) {
    // Parse into a scratch tree; the live one changes only when the whole file is good.
    WordTree t;
    t.entries_.clear();
    t.entries_.reserve(bytes.size() + 2);
    t.entries_.emplace_back();
    std::array<Code, MaxWordLength + 1> word{};  // current word, for the order check
    int depth = 0;
    bool sentinelSeen = false;
    std::size_t pos = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    while (pos < bytes.size() && data[pos] != EofMark) {
        const std::size_t at = pos;
        const Code x = ComplementByte(data[pos++]);
        if (std::int32_t(t.entries_.size()) > MaxTreeEntries)
            return Status::Error(Where(name, at) + "more than " + std::to_string(MaxTreeEntries) +
                                 " entries");
        Entry e;
        if (IsUpperCode(x) || x == SentinelInitial) {
            if (sentinelSeen)
                return Status::Error(Where(name, at) + "a word after the end sentinel");
            if (pos >= bytes.size() || data[pos] == EofMark)
                return Status::Error(Where(name, pos) + "file ends inside a word");
            const int p = data[pos++];
            if (p < 1 || p > MaxWordLength)
                return Status::Error(Where(name, at + 1) + "position " + std::to_string(p) +
                                     " outside 1..15");
            if (p > depth + 1)
                return Status::Error(Where(name, at + 1) + "position " + std::to_string(p) +
                                     " skips past the end of the previous word");
            // Words must ascend and share exactly their first p - 1 letters with the one before.
            if (p <= depth && x <= word[std::size_t(p)])
                return Status::Error(Where(name, at) + "word out of order");
            if (x == SentinelInitial) {
                if (p != 1)
                    return Status::Error(Where(name, at) + "end sentinel not at position 1");
                sentinelSeen = true;
            } else {
                ++t.wordCount_;
            }
            if (t.entries_.size() > 1) t.entries_.back().wordEnd = 1;
            if (p == 1) {
                if (t.initials_.size() >= 30)
                    return Status::Error(Where(name, at) + "more than 30 initial letters");
                t.initials_ += char(x);
                t.firstEntry_[std::size_t(x - FirstUpperCode)] = std::int32_t(t.entries_.size());
            }
            depth = p;
            e.letter = x;
        } else {
            if (depth == 0)
                return Status::Error(Where(name, at) + "file does not start with a word");
            if (depth >= MaxWordLength)
                return Status::Error(Where(name, at) + "word longer than 15 letters");
            ++depth;
            e.letter = ToUpperCode(x);
        }
        e.depth = std::uint8_t(depth);
        word[std::size_t(depth)] = e.letter;
        t.entries_.push_back(e);
    }
    if (!sentinelSeen)
        return Status::Error(std::string(name) + ": no end sentinel (file truncated?)");

    const auto n = std::int32_t(t.entries_.size() - 1);
    // Skip links in one pass: an entry waits on the stack until a later entry at its depth or
    // shallower arrives; that entry is its skip target.
    std::vector<std::int32_t> stack;
    stack.reserve(MaxWordLength + 1);
    for (std::int32_t l = 1; l < n; ++l) {
        const int d = t.entries_[std::size_t(l)].depth;
        while (!stack.empty() && t.entries_[std::size_t(stack.back())].depth >= d) {
            t.entries_[std::size_t(stack.back())].skip = l;
            stack.pop_back();
        }
        stack.push_back(l);
    }
    for (std::int32_t k : stack) t.entries_[std::size_t(k)].skip = n;
    t.entries_[std::size_t(n)].skip = 0;
    t.entries_[std::size_t(n)].wordEnd = 0;
    // A spare entry past the end stops every forward step.
    Entry stop;
    stop.depth = 1;
    t.entries_.push_back(stop);
    t.entryCount_ = n;
    t.BuildNodes();

    *this = std::move(t);
    return Status::Ok();
}

void WordTree::BuildNodes() {
    const auto n = std::int32_t(entryCount_);
    const Entry* e = entries_.data();
    // The children of an entry: the next entry when it is one level deeper, then its siblings
    // along the skip links (the last entry's skip is 0; a skip to the last entry may land on a
    // sibling or past the family).
    auto nextSibling = [&](std::int32_t c) -> std::int32_t {
        const std::int32_t l = e[c].skip;
        return l != 0 && e[l].depth == e[c].depth ? l : 0;
    };
    nodes_.assign(std::size_t(n) + 1, Node{});
    std::vector<std::int32_t> id(std::size_t(n) + 1, 0);  // entry to node
    std::int32_t next = 1;
    // Lays out the children of entry k (0: the root, whose children are the initials) as one
    // block and fills in what the parent knows of them.
    auto layOut = [&](std::int32_t k) {
        Node& parent = nodes_[std::size_t(id[std::size_t(k)])];
        const std::int32_t first = k == 0 ? (n > 0 ? 1 : 0) : (k < n && e[k + 1].depth == e[k].depth + 1 ? k + 1 : 0);
        parent.firstChild = next;
        int count = 0;
        for (std::int32_t c = first; c != 0; c = nextSibling(c)) {
            id[std::size_t(c)] = next + count++;
            parent.childLetters |= LetterBit(e[c].letter);
        }
        parent.childCount = std::uint8_t(std::min(count, 255));
        next += count;
    };
    layOut(0);
    for (std::int32_t k = 1; k <= n; ++k) {
        Node& node = nodes_[std::size_t(id[std::size_t(k)])];
        node.letter = e[k].letter;
        node.wordEnd = e[k].wordEnd;
        layOut(k);
    }
    // The longest word below each entry, backwards: best[d] gathers the entries of depth d met
    // since the last entry above them, which are exactly the children of that entry.
    std::array<std::uint8_t, MaxWordLength + 2> best{};
    for (std::int32_t k = n; k >= 1; --k) {
        const int d = e[k].depth;
        Node& node = nodes_[std::size_t(id[std::size_t(k)])];
        node.longest = std::max<std::uint8_t>(best[std::size_t(d + 1)], node.wordEnd ? std::uint8_t(d) : 0);
        best[std::size_t(d + 1)] = 0;
        best[std::size_t(d)] = std::max(best[std::size_t(d)], node.longest);
    }
    // Children always lie after their parent, so one backward pass sees them first.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& node = nodes_[i];
        std::array<std::uint32_t, DeepLevels> below{};
        for (int c = 0; c < node.childCount; ++c) {
            const Node& child = nodes_[std::size_t(node.firstChild + c)];
            below[0] |= child.childLetters;
            for (int k = 1; k < DeepLevels; ++k) below[std::size_t(k)] |= child.lettersBelow[std::size_t(k - 1)];
        }
        node.lettersBelow = below;
    }
}

int WordTree::InitialPosition(Code initial) const {
    const auto at = initials_.find(char(initial));
    return at == std::string::npos ? 0 : int(at) + 1;
}

bool WordTree::IsWord(const Code* word, int length) const {
    if (length < 1 || length > MaxWordLength) return false;
    std::int32_t k = FirstEntry(word[0]);
    if (k == 0) return false;
    int last = 1;
    while (k > 0 && k <= entryCount_) {
        const Entry& e = entries_[std::size_t(k)];
        const int d = e.depth;
        if (d > length) return false;
        const Code want = word[d - 1];
        if (want != e.letter) {
            k = e.skip;
        } else if (d == length && e.wordEnd) {
            return true;
        } else {
            ++k;
        }
        if (d < last || want < e.letter) return false;
        last = d;
    }
    return false;
}

int WordTree::NextWordFrom(std::int32_t& k, std::array<Code, MaxWordLength + 1>& buffer) const {
    int found = 0;
    do {
        if (k < 1 || k > entryCount_) return 0;
        const Entry& e = entries_[std::size_t(k)];
        buffer[e.depth] = e.letter;
        if (e.wordEnd) found = e.depth;
        ++k;
    } while (found == 0 && entries_[std::size_t(k)].depth != 1);
    return found;
}

std::vector<std::string> WordTree::SectionWords(Code initial) const {
    std::vector<std::string> out;
    std::int32_t k = FirstEntry(initial);
    if (k == 0 || initial == SentinelInitial) return out;
    std::array<Code, MaxWordLength + 1> buffer{};
    do {
        if (const int len = NextWordFrom(k, buffer))
            out.emplace_back(reinterpret_cast<const char*>(buffer.data() + 1), std::size_t(len));
    } while (k <= entryCount_ && TreeDepth(k) != 1);
    return out;
}

std::vector<std::string> WordTree::AllWords() const {
    std::vector<std::string> out;
    out.reserve(std::size_t(wordCount_));
    for (char initial : initials_) {
        if (Code(initial) == SentinelInitial) break;
        auto section = SectionWords(Code(initial));
        out.insert(out.end(), std::make_move_iterator(section.begin()),
                   std::make_move_iterator(section.end()));
    }
    return out;
}

void WriteWordEntry(std::string& out, std::string_view word, std::string_view previous) {
    std::size_t i = 0;  // 0-based here: the first differing position
    while (i < word.size() && i < previous.size() && word[i] == previous[i]) ++i;
    if (i >= word.size()) return;  // equal to, or a prefix of, the previous word
    out += char(ComplementByte(Code(word[i])));
    out += char(i + 1);
    for (std::size_t j = i + 1; j < word.size(); ++j)
        out += char(ComplementByte(ToLowerCode(Code(word[j]))));
}

std::string EncodeDictionary(const std::vector<std::string>& words) {
    std::string out;
    std::string_view previous;
    for (const auto& w : words) {
        WriteWordEntry(out, w, previous);
        previous = w;
    }
    WriteWordEntry(out, EndSentinel, previous);
    return out;
}

}  // namespace tavrel::engine
