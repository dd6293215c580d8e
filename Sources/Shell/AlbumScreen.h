// The album and its photo viewer. The album shows the date pictures seen
// in any game so far (the progress file's 80 flags), four thumbnails to a
// page, five pages a heroine, a placeholder for each picture not seen yet;
// a seen thumbnail chosen opens the viewer over it, which shows the picture
// whole and prints it on P; a help line says so for a while at its opening
// and after a print dialogue. The album's state is kept for the tests.
#pragma once

#include <cstdint>

#include "Shell/ProgressFile.h"

struct IMAGE;

constexpr int32_t kAlbumPages = 5;
constexpr int32_t kAlbumThumbnails = 4;
// The album's buttons: heroines 0-3, a disabled one, previous and next
// page, back, then the page's four thumbnails.
constexpr int32_t kAlbumButtonCount = 12;
constexpr int32_t kAlbumPreviousButton = 5;
constexpr int32_t kAlbumNextButton = 6;
constexpr int32_t kAlbumBackButton = 7;
constexpr int32_t kAlbumFirstThumbnail = 8;
// The viewer's help line (string pack 0); it stays as long as a hint
// (kHintShowTicks).
constexpr int32_t kViewerHelpLine = 986;

struct ALBUMSTATE {
    uint8_t seen[kProgressPictures];
    int32_t heroineCount;  // 4 only with the fourth heroine unlocked and a progress file
    int32_t heroine;
    int32_t page;
    int32_t backward;  // the heroine whose animation runs backward, -1 none
    int32_t lastButton;
    int32_t lastPage;
};
extern ALBUMSTATE gAlbum;

// The picture code the viewer gets: heroine x 100 + page x 4 + thumbnail.
constexpr uint32_t AlbumPictureCode(int32_t heroine, int32_t page, int32_t thumbnail)
{
    return static_cast<uint32_t>(heroine * 100 + page * kAlbumThumbnails + thumbnail);
}
// The code split as the viewer splits it: heroine (code / 100) mod 10 and
// picture code - 100 x heroine.
void SplitPictureCode(uint32_t code, int32_t* heroine, int32_t* picture);

// The button the album's panel has selected (-1 none).
int32_t GetAlbumSelected();
// The thumbnail entry shown at place i (0-3) of the page: 20 h + n or the
// placeholder 81 (UINT32_MAX while the album is not open).
uint32_t GetAlbumThumbnailEntry(int32_t i);
// The viewer's picture: its entry of "VynPicture.Dat" (-1 before one was
// shown) and the pages its print dialogues put out.
int32_t GetPhotoViewEntry();
int32_t GetPhotoViewPrints();
// The viewer's help line: the entry shown (0 none) and its picture.
int32_t GetViewerLineShown();
IMAGE* GetViewerLinePicture();
