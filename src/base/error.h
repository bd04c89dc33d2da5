#pragma once

#include <array>
#include <exception>
#include <stdexcept>
#include <string>

/// The root of every failure that the client raises. It notes where it was made; the addresses are
/// turned into names only when somebody asks for the trace.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message);

  /// One frame a line, innermost first.
  std::string StackTrace() const;

 private:
  std::array<void*, 24> frames_{};
  int depth_;
};

/// A text or document that does not have the expected form.
class FormatError : public Error {
  using Error::Error;
};

/// A number outside the range of its type.
class OverflowError : public Error {
  using Error::Error;
};

/// An argument that the operation cannot work with.
class ArgumentError : public Error {
  using Error::Error;
};

/// A value of another type than the one asked for.
class InvalidCastError : public Error {
  using Error::Error;
};

/// An operation that the present state does not allow.
class InvalidOperationError : public Error {
  using Error::Error;
};

/// A lookup of a key that is not there.
class MissingKeyError : public Error {
  using Error::Error;
};

/// A use of an empty or destroyed object, or a call of an empty callback.
class MissingObjectError : public Error {
  using Error::Error;
};

/// A file or folder that cannot be read or written.
class FileError : public Error {
 public:
  explicit FileError(const std::string& message, int code = 0) : Error(message), code_(code) {}

  /// The system's errno, or 0 when the failure was not the system's.
  int Code() const { return code_; }

 private:
  int code_;
};

/// A native library or entry that is missing, or is not the one expected.
class InvalidProgramError : public Error {
  using Error::Error;
};

/// The trace of an `Error`; empty for other exceptions.
std::string StackTraceOf(const std::exception& failure);
