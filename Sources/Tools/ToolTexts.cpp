// A tool's text and pictures, by its kind: the entry of the tool texts'
// string pack and the three pictures of the sprite pack 2.
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "Panels/PackText.h"
#include "Tools/Tool.h"
#include "Tools/ToolKinds.h"

std::string ToolNameOf(std::string_view text)
{
    if (text.size() <= kToolTextLead)
        return {};
    size_t end = kToolTextLead;
    while (end < text.size() && text[end] != '\\') {
        // A double-byte character's second byte may be a backslash; a lead
        // byte at the very end has none.
        end += (static_cast<uint8_t>(text[end]) & 0x80) != 0 ? 2 : 1;
    }
    return std::string(text.substr(kToolTextLead, std::min(end, text.size()) - kToolTextLead));
}

std::string TOOLOBJ::GetText() const
{
    std::string text;
    if (kToolTextPack < kStringPackCount)
        ReadPackText(gStringPacks[kToolTextPack], static_cast<int32_t>(kind), text);
    return text;
}

std::string TOOLOBJ::GetName() const
{
    return ToolNameOf(GetText());
}

IMAGE* TOOLOBJ::GetPicture(uint32_t which) const
{
    const uint32_t first = which == 0 ? kToolIconFirst : kToolPictureFirst;
    return LoadImage(gSprite2Pack, first + kind);
}

IMAGE* TOOLOBJ::GetBannerPicture(uint32_t) const
{
    return LoadImage(gSprite2Pack, bannerPictureId);
}
