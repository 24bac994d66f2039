// Where the tests find the recorded server transcripts.
#pragma once

#include <string>

// Absolute path of a file under the shared fixtures directory that sits
// beside the project root.
inline std::string fixture_path(const std::string& relative) {
    return std::string(SOCCER_PROJECT_ROOT) + "/../shared/fixtures/" + relative;
}
