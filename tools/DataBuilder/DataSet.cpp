#include "DataBuilder/DataSet.h"

#include <system_error>

namespace DataBuilder {

bool WriteDefaultDataSet(const std::filesystem::path& folder, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace DataBuilder
