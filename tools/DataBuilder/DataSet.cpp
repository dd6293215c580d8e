#include "DataBuilder/DataSet.h"

#include <system_error>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/StartupPacks.h"

namespace DataBuilder {

bool WriteDefaultDataSet(const std::filesystem::path& folder, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    return WriteStartupPacks(folder, error) && WriteBytes(folder / "mapper1.idx", BuildAlphaTable(true), error) &&
           WriteBytes(folder / "mapper2.idx", BuildAlphaTable(false), error);
}

} // namespace DataBuilder
