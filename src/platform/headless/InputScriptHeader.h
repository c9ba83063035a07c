#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/headless/InputScript.h"

namespace platform {

// Reads the settings of a recorded input file ({"scene": ..., "seed": ..., "events": [...]}) into
// `out`. Returns its list of events, or null with the problems added when the settings are bad.
const nlohmann::json* readInputScriptHeader(const nlohmann::json& file, const std::string& fileName, InputScript::Header& out,
                                            std::vector<ContentProblem>& problems);

}  // namespace platform
