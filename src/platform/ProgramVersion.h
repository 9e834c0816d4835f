#pragma once

// The version both programs name with --version: the project's, from the build.
constexpr const char* kProgramVersion = QX48DN_VERSION;
