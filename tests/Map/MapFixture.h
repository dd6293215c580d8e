// A headless back end with the pixel format set up, and boards written into
// the test's data folder by the data builder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "Map/Map.h"
#include "Support/PixelFixture.h"

namespace TestSupport {

// The data folder is indexed at the first look-up, so a test writes its
// boards first and then calls Start, which sets up the pixel format.
class MapFixture : public PixelFixture {
protected:
    void SetUp() override {}
    void TearDown() override
    {
        if (started_)
            PixelFixture::TearDown();
    }
    void Start()
    {
        started_ = true;
        PixelFixture::SetUp();
    }
    void WriteBoard(int number, const DataBuilder::BoardFile& board, const std::vector<uint8_t>* elements = nullptr)
    {
        char name[32];
        std::snprintf(name, sizeof name, "map%04d.dat", number);
        WriteBytes(folders.Root() / "data" / name, DataBuilder::BuildMapFile(board));
        std::snprintf(name, sizeof name, "mapElem%04u.dat", board.setup.elementFile);
        if (elements != nullptr)
            WriteBytes(folders.Root() / "data" / name, *elements);
    }
    void WriteElements(uint32_t number, const DataBuilder::ElementFile& elements)
    {
        char name[32];
        std::snprintf(name, sizeof name, "mapElem%04u.dat", number);
        WriteBytes(folders.Root() / "data" / name, DataBuilder::BuildElementFile(elements));
    }
    std::unique_ptr<MAPOBJ> Open(int number, std::string* error = nullptr)
    {
        std::string why;
        std::unique_ptr<MAPOBJ> map(OpenBoard(number, why));
        if (error != nullptr)
            *error = why;
        return map;
    }

    // The pixels of an image, row by row.
    static std::vector<uint16_t> Pixels(IMAGE* image)
    {
        std::vector<uint16_t> out;
        IMAGE* view = LockImage(image);
        if (view == nullptr)
            return out;
        const auto* p = static_cast<const uint16_t*>(view->surface);
        for (int y = 0; y < image->height; ++y)
            out.insert(out.end(), p + static_cast<size_t>(y) * view->width,
                       p + static_cast<size_t>(y) * view->width + image->width);
        UnlockImage(image);
        MemFree(view);
        return out;
    }
    bool started_ = false;
    static uint16_t PixelAt(IMAGE* image, int x, int y) { return Pixels(image).at(static_cast<size_t>(y) * image->width + x); }
};

} // namespace TestSupport
