/*
 * Keeps the progress flags by reading the whole record, changing it in memory and replacing the
 * file. The marking functions work out which byte to set and pass that change to Update, which
 * relies on ReadProgressFile. A missing file counts as a record of zeros, so the first mark needs
 * no file to exist.
 */
#include "Shell/ProgressFile.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameSupport/PlatformAccess.h"
#include "Platform/File.h"
#include "Platform/Files.h"

namespace {

void LogFault(const std::string& what)
{
    std::fprintf(stderr, "The progress file \"%s\" %s.\n", kProgressFileName, what.c_str());
}

// Reads the record and applies the change; false (nothing written) when the
// file cannot be read or replaced.
template <typename Change>
int Update(Change change)
{
    SYSTEMRECORD record;
    // A failed read leaves zeros in the record, so going on would overwrite the earlier flags with
    // them.
    if (!ReadProgressFile(record)) {
        LogFault("cannot be read and is left as it is");
        return 0;
    }
    change(record.bytes);
    std::string error;
    if (gPlatform == nullptr || !gPlatform->GetFiles().ReplaceUser(kProgressFileName, record.bytes, error)) {
        LogFault("cannot be written: " + error);
        return 0;
    }
    return 1;
}

} // namespace

bool ReadProgressFile(SYSTEMRECORD& record)
{
    record.bytes.fill(0);
    if (gPlatform == nullptr)
        return false;
    Platform::Files& files = gPlatform->GetFiles();
    switch (files.UserEntry(kProgressFileName)) {
    case Platform::Files::Entry::Missing:
        return true;
    case Platform::Files::Entry::Other:
        return false;
    case Platform::Files::Entry::File:
        break;
    }
    std::unique_ptr<Platform::File> file = files.OpenUser(kProgressFileName);
    if (!file)
        return false;
    // A short file holds zeros past its end; a read that stops short of
    // what the file holds is a failure, not a short file.
    const size_t expected = static_cast<size_t>(std::min<uint64_t>(file->Size(), record.bytes.size()));
    // A file of 60 bytes is read whole and bytes 60 to 84 stay 0; from one of 200 bytes only the
    // first 85 are read.
    if (file->Read(record.bytes.data(), expected) != expected) {
        // Drops a partial read, since ReadProgressForTitle uses the record without looking at the
        // result.
        record.bytes.fill(0);
        return false;
    }
    return true;
}

bool ReadProgressForAlbum(uint8_t seen[kProgressPictures])
{
    SYSTEMRECORD record;
    const bool read = ReadProgressFile(record);
    for (int i = 0; i < kProgressPictures; ++i)
        seen[i] = record.bytes[i] != 0 ? 1 : 0;
    // A missing file also reads as true, so the entry is checked again. Testing read first keeps a
    // null gPlatform from being used.
    return read && gPlatform->GetFiles().UserEntry(kProgressFileName) == Platform::Files::Entry::File;
}

int MarkDatePictureSeen(int32_t heroine, int32_t picture)
{
    if (heroine < 0 || heroine >= kProgressHeroines || picture < 0 || picture >= kProgressPicturesPerHeroine)
        return 0;
    // Heroine 2 and picture 5 give byte 20 * 2 + 5 = 45. The range check keeps the index below 80,
    // where the other flags begin.
    return Update([&](auto& bytes) { bytes[kProgressPicturesPerHeroine * heroine + picture] = 1; });
}

int MarkEndingReached(int32_t heroine)
{
    if (heroine < 0 || heroine >= kProgressHeroines)
        return 0;
    return Update([&](auto& bytes) {
        bytes[kProgressEndings + heroine] = 1;
        // Tests heroine 0's ending, whichever heroine was marked: marking 0 always unlocks,
        // marking 2 sets byte 83 and unlocks only if byte 81 was already 1.
        if (bytes[kProgressEndings] == 1)
            bytes[kProgressUnlocked] = 1;
    });
}

int MarkFourthHeroineUnlocked()
{
    return Update([](auto& bytes) { bytes[kProgressUnlocked] = 1; });
}
