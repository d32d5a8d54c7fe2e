// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_host.h"

#include <algorithm>
#include <vector>

namespace kv::test {
namespace {

// The path with its "." and ".." resolved and no trailing '/'.
std::string Key(const std::string& path) {
    // Only absolute paths are resolved. A relative one is its own key exactly as written, and an
    // empty one becomes ".".
    if (path.empty() || path[0] != '/') return path.empty() ? "." : path;
    std::vector<std::string> parts;
    size_t p = 0;
    while (p < path.size()) {
        size_t end = path.find('/', p);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(p, end - p);
        // A ".." drops the last part kept and does nothing at the root: "/a/./b/../c/" keeps a and
        // b, drops b, adds c and gives "/a/c".
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        p = end + 1;
    }
    std::string key;
    for (const std::string& part : parts) key += "/" + part;
    return key.empty() ? "/" : key;
}

// Takes a key, not a raw path: "/a/b" gives "/a", "/a" gives "/", and a bare name gives ".". Both
// "/" and "." are their own parents, so a walk upwards comes to rest there.
std::string Parent(const std::string& key) {
    size_t slash = key.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : key.substr(0, slash);
}

// Reads from its own copy of the text, so later changes to the node do not reach an open reader.
// The cast to unsigned char keeps a byte 0xFF (255) apart from the end mark -1.
class StringFile : public HostFile {
public:
    explicit StringFile(std::string text) : text_(std::move(text)) {}
    int Get() override { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : -1; }
    int Peek() override { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : -1; }

private:
    std::string text_;
    size_t at_ = 0;
};

} // namespace

// Writes straight into the node, as long as it is there: a file removed while
// open takes its later writes with it, as on a real disk.
class FakeHost::WriteFile : public HostWriteFile {
public:
    // The file enters itself in the host's list so that Rename can reach it, and leaves the list
    // when destroyed; the host must therefore outlive it.
    WriteFile(FakeHost& host, std::string key) : host_(host), key_(std::move(key)) { host_.open_.push_back(this); }
    ~WriteFile() override { std::erase(host_.open_, this); }
    WriteFile(const WriteFile&) = delete;
    WriteFile& operator=(const WriteFile&) = delete;
    // An open file follows its renames, as a descriptor does.
    void Renamed(const std::string& from, const std::string& to) {
        if (key_ == from) key_ = to;
    }
    bool Write(const char* data, size_t size) override {
        // Counted before any check, so writes that fall short or go to a removed file count too.
        ++host_.writes;
        auto it = host_.nodes.find(key_);
        if (it == host_.nodes.end() || it->second.folder) return true;
        std::string& text = it->second.text;
        // The limit holds for each file by itself, not for the disk as a whole. With diskRoom 10
        // and 8 bytes present, a write of 5 appends 2 and returns false. The comparison keeps the
        // unsigned subtraction from wrapping when diskRoom was lowered below the present size.
        size_t room = host_.diskRoom > text.size() ? host_.diskRoom - text.size() : 0;
        text.append(data, std::min(size, room));
        return size <= room;
    }

private:
    FakeHost& host_;
    std::string key_;
};

FakeHost::FakeHost() {
    // Both starting points must exist, since the upward walks in AddFolder and MakeFolders end at
    // an entry that is already there.
    nodes["/"] = {true, false, ""};
    nodes["."] = {true, true, ""};
}

void FakeHost::AddFolder(const std::string& path, bool writable) {
    std::string key = Key(path);
    // An entry already there is replaced whole, with owner, perm and mtime back at their defaults;
    // entries below it stay.
    if (nodes.count(key)) {
        nodes[key] = {true, writable, ""};
        return;
    }
    AddFolder(Parent(key));
    nodes[key] = {true, writable, ""};
}

void FakeHost::AddFile(const std::string& path, const std::string& text, bool writable) {
    std::string key = Key(path);
    // This replaces the parent's node even when it exists and makes it writable again. A test that
    // wants a read-only folder has to mark it after adding the files in it.
    AddFolder(Parent(key));
    nodes[key] = {false, writable, text};
}

// The pointer leads into the map: it survives other insertions but not the removal or renaming of
// its own entry.
const FakeHost::Node* FakeHost::Find(const std::string& path) const {
    auto it = nodes.find(Key(path));
    return it == nodes.end() ? nullptr : &it->second;
}

std::string FakeHost::Text(const std::string& path) const {
    const Node* n = Find(path);
    return n && !n->folder ? n->text : "";
}

int FakeHost::Temporaries() const {
    int n = 0;
    // The mark is looked for in the whole path, so a file inside a folder whose name holds ".tmp"
    // counts as well.
    for (const auto& [path, node] : nodes) n += path.find(".tmp") != std::string::npos;
    return n;
}

// Only the direct parent is asked; folders further up do not matter.
bool FakeHost::CanCreateIn(const std::string& path) const {
    const Node* parent = Find(Parent(Key(path)));
    return parent && parent->folder && parent->writable;
}

bool FakeHost::IsFile(const std::string& path) {
    const Node* n = Find(path);
    return n && !n->folder;
}

bool FakeHost::IsFolder(const std::string& path) {
    const Node* n = Find(path);
    return n && n->folder;
}

bool FakeHost::Exists(const std::string& path) { return Find(path) != nullptr; }

bool FakeHost::IsWritable(const std::string& path) {
    const Node* n = Find(path);
    return n && n->writable;
}

// The second argument makes no difference, as nodes have no links to follow. A missing path
// returns the facts as PathFacts starts them.
PathFacts FakeHost::Facts(const std::string& path, bool) {
    PathFacts f;
    const Node* n = Find(path);
    if (!n) return f;
    f.type = n->folder ? PathFacts::Folder : PathFacts::File;
    f.uid = n->owner;
    f.mode = n->perm;
    f.mtime = n->mtime;
    f.size = n->folder ? 0 : static_cast<long long>(n->text.size());
    return f;
}

// A text longer than limit is cut and still counts as success; on failure out is left untouched.
bool FakeHost::ReadFile(const std::string& path, std::string& out, size_t limit) {
    if (!IsFile(path)) return false;
    out = Find(path)->text.substr(0, limit);
    return true;
}

std::unique_ptr<HostFile> FakeHost::OpenRead(const std::string& path) {
    if (!IsFile(path)) return nullptr;
    return std::make_unique<StringFile>(Find(path)->text);
}

// Gives bare names of the files directly inside, without folders. For "/a" the cut skips 3
// characters, so "/a/b.txt" becomes "b.txt"; the root has just its one slash to skip.
std::vector<std::string> FakeHost::ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::string key = Key(folder);
    for (const auto& [path, node] : nodes)
        if (!node.folder && Parent(path) == key) names.push_back(path.substr(key == "/" ? 1 : key.size() + 1));
    // Backwards, so that a caller who needs an order has to make its own.
    std::reverse(names.begin(), names.end());
    return names;
}

// Parents are made first, by recursion up to an entry that exists. If that entry is a file or a
// read-only folder, the call fails before creating anything.
bool FakeHost::MakeFolders(const std::string& folder, unsigned mode) {
    std::string key = Key(folder);
    if (const Node* n = Find(key)) return n->folder;
    if (!MakeFolders(Parent(key), mode) || !CanCreateIn(key)) return false;
    nodes[key] = {true, true, "", mode};
    return true;
}

bool FakeHost::WriteNewFile(const std::string& path, std::string_view text) {
    std::string key = Key(path);
    const Node* n = Find(key);
    // An entry already there must be a writable file, which is then replaced; a new one needs a
    // writable parent folder.
    if (n ? n->folder || !n->writable : !CanCreateIn(key)) return false;
    ++filesWritten;
    bool fits = text.size() <= diskRoom;
    // On a full disk the cut file stays behind although the call fails: diskRoom 4 and "abcdef"
    // leave "abcd" and return false.
    nodes[key] = {false, true, std::string(text.substr(0, fits ? text.size() : diskRoom))};
    return fits;
}

std::unique_ptr<HostWriteFile> FakeHost::OpenWrite(const std::string& path, Create how) {
    std::string key = Key(path);
    const Node* n = Find(key);
    if (n && how == Create::Fresh) return nullptr;
    if (n ? n->folder || !n->writable : !CanCreateIn(key)) return nullptr;
    ++filesOpened;
    // Opening empties an existing file at once, before the first Write.
    nodes[key] = {false, true, ""};
    return std::make_unique<WriteFile>(*this, key);
}

bool FakeHost::Rename(const std::string& from, const std::string& to) {
    auto it = nodes.find(Key(from));
    if (renameFails || it == nodes.end() || !CanCreateIn(to)) return false;
    // The node is copied out before the erase destroys it. Erasing before storing also lets a
    // rename onto the same path keep its entry; another entry at the target is overwritten.
    Node moved = it->second;
    nodes.erase(it);
    nodes[Key(to)] = moved;
    for (WriteFile* f : open_) f->Renamed(Key(from), Key(to));
    return true;
}

bool FakeHost::RenameNoReplace(const std::string& from, const std::string& to) {
    return !Find(to) && Rename(from, to);
}

void FakeHost::Remove(const std::string& path) { nodes.erase(Key(path)); }

// An unset variable and one set to nothing give the same answer.
std::string FakeHost::Env(const char* name) {
    auto it = env.find(name);
    return it == env.end() ? "" : it->second;
}

} // namespace kv::test
