// packtool: lists, extracts and builds packs (see docs/tools.md).
#include <iostream>

#include "DataBuilder/PackTool.h"

int main(int argc, char** argv)
{
    return DataBuilder::RunPackTool({argv + 1, argv + argc}, std::cout, std::cerr);
}
