// packtool: lists, extracts and builds packs (see the README).
#include <iostream>

#include "DataBuilder/PackTool.h"

int main(int argc, char** argv)
{
    return DataBuilder::RunPackTool({argv + 1, argv + argc}, std::cout, std::cerr);
}
