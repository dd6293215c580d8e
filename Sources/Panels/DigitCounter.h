// Digit counters and floating texts: two small display items made of digit
// and glyph pictures rather than of rendered text. A counter shows a number
// as a fixed row of digits (each character's cash and bank beside its
// portrait); a floating text pops up over a figure on the board, bounces
// three times with a little drift and ends itself.
#pragma once

#include <cstdint>

#include "GameSupport/MapSprite.h"
#include "GameSupport/Sprite.h"

class ARCHIVEOBJ;
struct IMAGE;

// Pictures of the counters' pack: 0-9, and 0-9 of negative values.
constexpr uint32_t kCounterDigitFirst = 159;
constexpr uint32_t kCounterNegativeFirst = 960;
// The margin before the first digit.
constexpr int32_t kCounterMargin = 40;
// A floating text lives this many frames.
constexpr int32_t kFloatTextLife = 70;

class DIGITCOUNTEROBJ : public SPRITEOBJ {
public:
    // digits places of pictures of pack; the fourth word is ignored.
    DIGITCOUNTEROBJ(ARCHIVEOBJ* pack, uint32_t digits, IMAGE* target, uint32_t unused = 0);
    ~DIGITCOUNTEROBJ() override;

    void Destroy(uint32_t flags) override;
    int Draw(uint32_t argument) override;
    int Tick() override { return 1; }

    // Every place drawn, leading zeros included; a value with more digits
    // than places shows all nines; a negative one its size in the negative
    // digits. The second word is ignored.
    void SetValue(int32_t value, int32_t unused = 0);

    IMAGE* GetNumberPicture() const { return number; }
    uint32_t GetDigitCount() const { return digitCount; }

private:
    void FreePictures();

    IMAGE* positive[10] = {};
    IMAGE* negative[10] = {};
    IMAGE* number = nullptr;
    uint32_t digitCount = 0;
};

class FLOATTEXTOBJ : public MAPSPRITEOBJ {
public:
    // The text's bytes are glyphs code + 128 x glyphSet of pack; the fourth
    // word is ignored. With drift the text wanders a little sideways.
    FLOATTEXTOBJ(ARCHIVEOBJ* pack, const char* text, IMAGE* target, uint32_t unused, int32_t glyphSet,
                 int32_t drift);
    ~FLOATTEXTOBJ() override;

    void Destroy(uint32_t flags) override;
    int Draw(uint32_t argument) override;
    // Waits out the delay (one of 10000 or more holds), then lives 70
    // frames; answers the visible flag.
    int Tick() override;

    IMAGE* GetTextPicture() const { return picture; }
    int32_t GetLife() const { return life; }
    float GetDriftStepX() const { return driftStepX; }
    float GetDriftStepY() const { return driftStepY; }

private:
    IMAGE* picture = nullptr;
    int32_t life = 0;
    float driftX = 0.0f;
    float driftStepX = 0.0f;
    float driftY = 0.0f;
    float driftStepY = 0.0f;
    int32_t driftFlag = 0;
};

// Pixels above its base a floating text stands in frame n (0..69).
int32_t FloatTextRise(int32_t n);
