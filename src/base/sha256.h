#pragma once

#include <string>

/// The SHA-256 of a file's bytes, as 64 lower-case hexadecimal digits: what a release's file list
/// records of each file. Read in pieces, so a large file costs no more memory than a small one.
/// Throws `FileError` when the file cannot be read.
std::string Sha256OfFile(const std::string& path);
