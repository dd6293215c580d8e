/*
 * Fills a folder with the default data set by running one writer after another. The folder is made
 * first, because the writers are given it or paths inside it. The && chain stops at the first
 * writer that fails, and nothing here removes the files already written.
 */
#include "DataBuilder/DataSet.h"

#include <system_error>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/MiniGameContent.h"
#include "DataBuilder/SoundBuilder.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/StartupPacks.h"

namespace DataBuilder {

namespace {

// The music tracks the screens and the board play (3 to 24), and track 2
// for the sound check: four-second tunes as Ogg Vorbis.
constexpr int32_t kFirstDefaultTrack = 2;
constexpr int32_t kLastDefaultTrack = 24;
constexpr uint32_t kMusicRate = 22050;

bool WriteDefaultMusic(const std::filesystem::path& folder, std::string& error)
{
    // Both ends count, so tracks 2 to 24 make 23 files. Samples and file must share one rate, or
    // the tune plays at the wrong speed and pitch.
    for (int32_t track = kFirstDefaultTrack; track <= kLastDefaultTrack; ++track)
        if (!WriteMusicTrack(folder, track, DefaultTrackSamples(track, kMusicRate), kMusicRate,
                             Platform::MusicFileKind::Ogg, error))
            return false;
    return true;
}

} // namespace

bool WriteDefaultDataSet(const std::filesystem::path& folder, std::string& error)
{
    std::error_code ec;
    // A folder that already exists leaves ec clear, so a rerun goes on; with ec, file system
    // errors are reported instead of thrown.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    return WriteStartupPacks(folder, error) && WriteDefaultSounds(folder, error) && WriteDefaultMusic(folder, error) &&
           WriteDefaultFonts(folder, error) &&
           WriteBytes(folder / "mapper1.idx", BuildAlphaTable(true), error) &&
           WriteBytes(folder / "mapper2.idx", BuildAlphaTable(false), error) &&
           WriteDefaultBoards(folder, error) && WriteMiniGamePacks(folder, error);
}

} // namespace DataBuilder
