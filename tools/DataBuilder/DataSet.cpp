#include "DataBuilder/DataSet.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "DataBuilder/Pictures.h"

namespace DataBuilder {

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace

bool WriteDefaultDataSet(const std::filesystem::path& folder, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    return WriteFile(folder / "mapper1.idx", BuildAlphaTable(true), error) &&
           WriteFile(folder / "mapper2.idx", BuildAlphaTable(false), error);
}

} // namespace DataBuilder
