/*
 * Turns members into pack bytes and moves whole files to and from disk. BuildPack lays out a count
 * or extended header, a table of offsets and the members' data; for a compressed pack it first
 * runs each member through LzwEncodeMember, which puts the decoded size before LzwEncode's codes.
 * CodeWriter packs those codes into bytes, and a dictionary shared by all encodings on a thread
 * must be left empty after each. Broken pack limits throw std::length_error, while file errors
 * return false with a message.
 */
#include "DataBuilder/PackWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "GameSupport/Archive.h"
#include "GameSupport/Pack.h"

namespace DataBuilder {

void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The four bytes at out[at] must already exist; nothing is appended.
void PutU32At(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

namespace {

// Packs 14-bit codes into bytes, most significant bit first.
class CodeWriter {
public:
    explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Put(uint32_t code)
    {
        // At most 7 bits wait here, so 21 bits is the most the buffer holds. Code 1 writes 00 and
        // leaves 000001; code 2 after it writes 04 00 and leaves 0010. A code wider than 14 bits
        // would spill into the bits of the one before.
        buffer_ = buffer_ << kLzwCodeBits | code;
        bits_ += kLzwCodeBits;
        while (bits_ >= 8) {
            bits_ -= 8;
            out_.push_back(static_cast<uint8_t>(buffer_ >> bits_));
        }
        buffer_ &= (1u << bits_) - 1;
    }
    void Finish()
    {
        // Fills the last byte with zero bits on the right: a remaining 0010 becomes 20 hex.
        // Without this call the tail of the final code is lost.
        if (bits_ > 0)
            out_.push_back(static_cast<uint8_t>(buffer_ << (8 - bits_)));
        bits_ = 0;
        buffer_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint32_t buffer_ = 0;
    uint32_t bits_ = 0;
};

} // namespace

std::vector<uint8_t> BuildPack(const std::vector<std::vector<uint8_t>>& members, PackForm form, bool compressed)
{
    // The compressed flag lives in the extended header, so a plain pack has no place for it.
    if (compressed)
        form = PackForm::Extended;
    if (members.size() > size_t(kPackMaxMembers))
        throw std::length_error("a pack holds at most 32767 members");
    if (members.empty() && form == PackForm::Plain)
        throw std::length_error("a plain pack holds at least one member");

    std::vector<std::vector<uint8_t>> coded;
    if (compressed)
        for (const auto& m : members)
            coded.push_back(LzwEncodeMember(m));
    const auto& stored = compressed ? coded : members;

    std::vector<uint8_t> out;
    const auto count = static_cast<uint16_t>(members.size());
    if (form == PackForm::Plain) {
        PutU16(out, count);
    } else {
        // A zero where a plain pack has its count marks the extended form, which is why a plain
        // pack cannot be empty.
        PutU16(out, 0);
        std::vector<uint8_t> header(kPackExtendedHeaderSize, 0);
        header[kPackExtendedCountAt] = static_cast<uint8_t>(count);
        header[kPackExtendedCountAt + 1] = static_cast<uint8_t>(count >> 8);
        header[kPackExtendedFlagAt] = compressed ? 1 : 0;
        out.insert(out.end(), header.begin(), header.end());
    }
    // Offsets count from the pack's start, and one more than the members is stored so that the
    // last gives the end. A plain pack with members of 3 and 5 bytes has 2 + 4 * 3 = 14 bytes
    // before its data and stores 14, 17 and 22. The sum is 64-bit so that passing 4 GiB is noticed
    // before the cast.
    uint64_t at = out.size() + 4ull * (stored.size() + 1);
    for (size_t i = 0; i <= stored.size(); ++i) {
        if (at > UINT32_MAX)
            throw std::length_error("a pack is at most 4 GiB");
        PutU32(out, static_cast<uint32_t>(at));
        if (i < stored.size())
            at += stored[i].size();
    }
    for (const auto& m : stored)
        out.insert(out.end(), m.begin(), m.end());
    return out;
}

namespace {

// The encoder's dictionary: (prefix code << 8 | byte) -> code, 0 for none
// (no string's code is below 256). The codes stay below 16,384, so the
// keys do too once shifted: the table is looked up directly, made once and
// cleared entry by entry after each encoding.
class LzwDictionary {
public:
    LzwDictionary() : table_(size_t{kLzwLastCode + 1} << 8, 0) {}
    uint32_t Find(uint32_t key) const { return table_[key]; }
    // A key defined again keeps its first code.
    void Add(uint32_t key, uint32_t code)
    {
        // A key comes here again when its string was found but was too long to use. Keeping the
        // first code also lists the key in used_ just once.
        if (table_[key] != 0)
            return;
        table_[key] = static_cast<uint16_t>(code);
        used_.push_back(key);
    }
    void Clear()
    {
        for (uint32_t key : used_)
            table_[key] = 0;
        used_.clear();
    }

private:
    std::vector<uint16_t> table_;
    std::vector<uint32_t> used_;
};

LzwDictionary& TheLzwDictionary()
{
    // The table takes about 8 MB, so it is made once per thread instead of for each member.
    thread_local LzwDictionary dictionary;
    return dictionary;
}

} // namespace

// Greedy LZW: current is the code of the longest known string so far, written out when the next
// byte no longer extends it. Four bytes of 65 give 65, then 256 (two bytes, just defined), then 65
// and the end code: 56 bits, or 7 bytes.
std::vector<uint8_t> LzwEncode(std::span<const uint8_t> data)
{
    std::vector<uint8_t> out;
    CodeWriter writer(out);
    if (data.empty()) {
        writer.Put(kLzwEndCode);
        writer.Finish();
        return out;
    }
    // Each code's string length; a short input defines few codes, so this
    // table stays small.
    const size_t codes = std::min<size_t>(kLzwLastCode + 1, 257 + data.size());
    std::vector<uint32_t> length(codes, 1);
    uint32_t nextFree = 256;
    LzwDictionary& dictionary = TheLzwDictionary();

    uint32_t current = data[0];
    for (size_t i = 1; i < data.size(); ++i) {
        const uint8_t c = data[i];
        const uint32_t key = current << 8 | c;
        const uint32_t found = dictionary.Find(key);
        // A string the decode stack cannot hold is never used, though the
        // decoder defines it all the same.
        if (found != 0 && length[found] <= kLzwStackSize) {
            current = found;
            continue;
        }
        writer.Put(current);
        // nextFree moves on even when Add keeps an older code, because the decoder numbers a new
        // string for every code it reads; otherwise later codes would mean different strings on
        // the two sides.
        if (nextFree <= kLzwLastCode) {
            dictionary.Add(key, nextFree);
            length[nextFree] = length[current] + 1;
            ++nextFree;
        }
        current = c;
    }
    // Codes left behind would be found by the thread's next encoding, which has not defined them.
    dictionary.Clear();
    writer.Put(current);
    writer.Put(kLzwEndCode);
    writer.Finish();
    return out;
}

std::vector<uint8_t> LzwPackCodes(std::span<const uint16_t> codes)
{
    std::vector<uint8_t> out;
    CodeWriter writer(out);
    // The end code has all 14 bits set, so it serves as the mask that keeps a code within its
    // width.
    for (uint16_t code : codes)
        writer.Put(code & kLzwEndCode);
    writer.Finish();
    return out;
}

std::vector<uint8_t> LzwEncodeMember(std::span<const uint8_t> data)
{
    if (data.size() > kLzwMaxDecodedSize)
        throw std::length_error("a compressed member decodes to at most 64 MiB");
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> codes = LzwEncode(data);
    out.insert(out.end(), codes.begin(), codes.end());
    return out;
}

bool BuildStringPack(const std::vector<std::vector<uint8_t>>& members, std::vector<uint8_t>& pack,
                     std::string& error)
{
    // All sizes are checked before anything is built, so a refused member leaves pack as it was. A
    // text from PackContent counts its closing zero, leaving 999 bytes for the text itself.
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].size() > kStringMemberLimit) {
            error = "string member " + std::to_string(i) + " holds " + std::to_string(members[i].size()) +
                    " bytes; a string pack's 1,024-byte cache reads at most " +
                    std::to_string(kStringMemberLimit);
            return false;
        }
    }
    pack = BuildPack(members);
    return true;
}

bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error)
{
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot make " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails only then is caught by the
    // test below.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool ReadBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    // One read of the whole file: a byte at a time costs seconds for the
    // font sources.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A negative size means the length could not be found. An empty file passes, with zero bytes
    // wanted and zero read.
    if (size < 0 || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

} // namespace DataBuilder
