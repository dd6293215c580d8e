/*
 * Gathers members in ordered maps, keyed by pack name or string pack number and then by index, and
 * hands them out as gapless lists. Every addition ends in Put, which keeps the first member given
 * for an index. The adding calls return nothing: a clash or a failed text conversion lands in the
 * shared error_, which holds the first failure alone. A caller therefore adds everything, looks at
 * Error(), and then takes the lists.
 */
#include "DataBuilder/PackContent.h"

#include "DataBuilder/GameText.h"

namespace DataBuilder {

void PackContent::Put(std::map<uint32_t, Member>& members, const std::string& where, uint32_t index, Bytes bytes,
                      std::string_view topic)
{
    // On a clash the new bytes are dropped and it points at the member already there, whose topic
    // the message names first.
    const auto [it, added] = members.try_emplace(index, Member{std::move(bytes), std::string(topic)});
    if (!added && error_.empty())
        error_ = where + " member " + std::to_string(index) + " is given by both " + it->second.topic + " and " +
                 std::string(topic);
}

void PackContent::Add(std::string_view pack, uint32_t index, Bytes member, std::string_view topic)
{
    auto it = packs_.find(pack);
    if (it == packs_.end())
        it = packs_.emplace(std::string(pack), std::map<uint32_t, Member>{}).first;
    Put(it->second, std::string(pack), index, std::move(member), topic);
}

void PackContent::AddButton(std::string_view pack, uint32_t index, Bytes member, ButtonLook look,
                            std::string_view topic)
{
    Add(pack, index, std::move(member), topic);
    buttons_.push_back({std::string(pack), index, look});
}

void PackContent::AddText(int stringPack, uint32_t entry, std::string_view utf8, std::string_view topic)
{
    std::string text, why;
    if (!Utf8ToGameText(utf8, text, why)) {
        if (error_.empty())
            error_ = "string pack " + std::to_string(stringPack) + " entry " + std::to_string(entry) + " (" +
                     std::string(topic) + "): " + why;
        // The entry stays absent after a failed conversion, so HasText answers false for it.
        return;
    }
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    Put(texts_[stringPack], "string pack " + std::to_string(stringPack), entry, std::move(bytes), topic);
}

bool PackContent::Has(std::string_view pack, uint32_t index) const
{
    const auto it = packs_.find(pack);
    return it != packs_.end() && it->second.count(index) != 0;
}

bool PackContent::HasText(int stringPack, uint32_t entry) const
{
    const auto it = texts_.find(stringPack);
    return it != texts_.end() && it->second.count(entry) != 0;
}

namespace {

template <class Members>
std::vector<Bytes> Fill(const Members& members, const Bytes& gap)
{
    std::vector<Bytes> out;
    if (members.empty())
        return out;
    // The map is ordered, so its last key is the highest index: members 0 and 3 make a list of
    // four, with 1 and 2 left as gap.
    out.resize(members.rbegin()->first + 1, gap);
    for (const auto& [index, member] : members)
        out[index] = member.bytes;
    return out;
}

} // namespace

std::vector<Bytes> PackContent::Members(std::string_view pack, const Bytes& placeholder) const
{
    const auto it = packs_.find(pack);
    return it == packs_.end() ? std::vector<Bytes>{} : Fill(it->second, placeholder);
}

std::vector<Bytes> PackContent::TextMembers(int stringPack) const
{
    const auto it = texts_.find(stringPack);
    // An empty text is one zero byte, the same ending AddText gives, not a member of no bytes.
    return it == texts_.end() ? std::vector<Bytes>{} : Fill(it->second, Bytes{0});
}

} // namespace DataBuilder
