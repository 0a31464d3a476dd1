#pragma once
// Failures are reported as the classic run-time error numbers, because the
// messages the user sees ("file error ... 53") show these numbers and organ
// builders quote them on the phone.

namespace marlune {

enum ErrorNumber : int {
    ErrNone = 0,
    ErrInvalidArgument = 5,
    ErrOverflow = 6,
    ErrSubscript = 9,
    ErrTypeMismatch = 13, // a value that is not a number where one must be
    ErrFileNotFound = 53,
    ErrDeviceIO = 57,
    ErrDiskFull = 61,
    ErrPastEnd = 62, // a file ended before all its lines were read
    ErrPermission = 70,
    ErrPathNotFound = 76,
    // A file whose content the program cannot place: a project file carrying
    // a version tag this program does not know.
    ErrInvalidFileFormat = 321,
};

// Maps an errno value to the error number shown to the user. Everything the
// table does not know becomes a device I/O error.
int errorFromErrno(int err);

} // namespace marlune
