# Writes the MD5 digest of FILE as a C++ constant into HEADER (cmake -P script).
cmake_minimum_required(VERSION 3.25)
file(MD5 ${FILE} digest)
file(CONFIGURE OUTPUT ${HEADER} CONTENT
"#pragma once

// Generated at build time from the compiled help file; not to be edited.
inline constexpr char kHelpFileDigest[] = \"@digest@\";
" @ONLY)
