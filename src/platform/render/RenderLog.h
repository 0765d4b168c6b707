#pragma once
// Rendering problems (a missing mesh, material or font) would otherwise repeat every frame; each
// distinct message is written to the log once per run.

#include <string>

namespace orbit {

void LogErrorOnce(const std::string& text);
// Forgets what was written, so a fresh scene reports its own problems (tests, scene loads).
void ResetLoggedOnce();

}  // namespace orbit
