/*
 * One stateless switch groups errno values by cause, reading its argument and never errno itself.
 */
#include "model/errors.h"

#include <cerrno>

namespace marlune {

int errorFromErrno(int err)
{
    switch (err) {
    case 0:
        return ErrNone;
    case ENOENT:
        return ErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    // Opening a directory for writing fails this way and shows 70.
    case EISDIR:
        return ErrPermission;
    case ENOSPC:
    case EDQUOT:
    // A file over its size limit shows 61 even with space left.
    case EFBIG:
        return ErrDiskFull;
    case EINVAL:
        return ErrInvalidArgument;
    default:
        return ErrDeviceIO;
    }
}

} // namespace marlune
