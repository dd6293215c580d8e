// makedata FOLDER: writes the default data set the game starts on.
#include <cstdio>
#include <string>

#include "DataBuilder/DataSet.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedata FOLDER\n");
        return 2;
    }
    std::string error;
    if (!DataBuilder::WriteDefaultDataSet(argv[1], error)) {
        std::fprintf(stderr, "makedata: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
