// Which of the OpenGL libraries this process has mapped: the window's tests
// draw their frames without OpenGL, so that what a GL driver keeps or leaks
// (it differs from one driver and processor to another) never reaches them.
#pragma once

#include <sstream>
#include <string>

#include "Support/FileText.h"

namespace TestSupport {

// The paths of the GL dispatch libraries, vendor libraries and drivers
// mapped now, one a line; empty when none is.
inline std::string MappedGlLibraries()
{
    static constexpr const char* kMarks[] = {"/libGL.so", "/libGLX", "/libEGL", "/libOpenGL", "_dri.so",
                                             "/libgallium", "/libglapi"};
    std::istringstream maps(FileText("/proc/self/maps"));
    std::string found;
    for (std::string line; std::getline(maps, line);) {
        const size_t path = line.find('/');
        if (path == std::string::npos)
            continue;
        const std::string name = line.substr(path);
        bool gl = false;
        for (const char* mark : kMarks)
            gl = gl || name.find(mark) != std::string::npos;
        if (gl && found.find(name + "\n") == std::string::npos)
            found += name + "\n";
    }
    return found;
}

} // namespace TestSupport
