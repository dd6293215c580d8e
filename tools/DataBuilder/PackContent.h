// The members of the default data set's packs, gathered from every topic
// (pictures, panels, characters, ...) before the packs are written. Each
// topic adds its members by pack and number in a file of its own and is
// listed once in DefaultContent.cpp; a member given twice is an error that
// names both topics, so two topics never silently fight over a number.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace DataBuilder {

using Bytes = std::vector<uint8_t>;

// How a button's picture shows the button: plain, marked (the choice in
// force, or a button its owner marks) or selected (under the cursor, every
// frame of its glow).
enum class ButtonLook { Plain, Marked, Selected };

// A member that is a look of a button with words on it.
struct ButtonPicture {
    std::string pack;
    uint32_t index;
    ButtonLook look;
};

class PackContent {
public:
    // Member index of the data pack named pack (a name of the start-up's
    // pack table, "VynSprite2.Dat" say), given by topic.
    void Add(std::string_view pack, uint32_t index, Bytes member, std::string_view topic);
    // The same for a look of a button whose words must read on it; the
    // buttons so given are listed for the checks of their looks.
    void AddButton(std::string_view pack, uint32_t index, Bytes member, ButtonLook look, std::string_view topic);
    // Entry of string pack 0-10 as UTF-8 text (turned into game text, ended
    // by a zero byte); a text the code page cannot hold is an error.
    void AddText(int stringPack, uint32_t entry, std::string_view utf8, std::string_view topic);
    bool Has(std::string_view pack, uint32_t index) const;
    // The pack is written LZW-compressed (large pictures of few colours).
    void Compress(std::string_view pack) { compressed_.emplace(pack); }
    bool IsCompressed(std::string_view pack) const { return compressed_.find(pack) != compressed_.end(); }
    bool HasText(int stringPack, uint32_t entry) const;

    // The members 0 up to the highest given, a gap holding placeholder; an
    // empty list when the pack has none.
    std::vector<Bytes> Members(std::string_view pack, const Bytes& placeholder) const;
    // The entries of a string pack in the same way, gaps holding an empty
    // text.
    std::vector<Bytes> TextMembers(int stringPack) const;

    // Every button look given with AddButton, in the order given.
    const std::vector<ButtonPicture>& ButtonPictures() const { return buttons_; }

    // The first error met (empty when none).
    const std::string& Error() const { return error_; }

private:
    struct Member {
        Bytes bytes;
        std::string topic;
    };
    void Put(std::map<uint32_t, Member>& members, const std::string& where, uint32_t index, Bytes bytes,
             std::string_view topic);

    std::map<std::string, std::map<uint32_t, Member>, std::less<>> packs_;
    std::map<int, std::map<uint32_t, Member>> texts_;
    std::set<std::string, std::less<>> compressed_;
    std::vector<ButtonPicture> buttons_;
    std::string error_;
};

// Adds every topic's members of the default data set; false with the first
// error.
bool AddDefaultContent(PackContent& content, std::string& error);

} // namespace DataBuilder
