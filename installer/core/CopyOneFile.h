// Copies one floppy file to its target, expanding it when it is compressed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "Result.h"
#include "SzddExpand.h"
#include "TargetPermissions.h"

namespace installer {

// Writes the file under a temporary name beside the target and renames it into
// place only when it is complete, with the floppy file's permission bits (or,
// from a medium without Unix modes, bits derived from the file: see
// TargetPermissions.h); a failure leaves no partial target and keeps an earlier
// one intact. Temporaries that killed runs left in the target's directory are
// removed first. The source is opened only when it is still a regular file
// (never through a link, never waiting on a FIFO). Gives the bytes written;
// `onProgress` hears the bytes written so far while a file is copied. A failure
// carries the text for the error box: the open/create texts for a source that
// cannot be opened or a target that cannot be written (an existing read-only
// target included), a text naming the source when it is no longer a regular
// file, kCopyFailedText for a failed expansion.
quelin::Result<std::int64_t> CopyFloppyFile(const std::string& sourcePath,
                                            const std::string& targetPath, mode_t permissions,
                                            const lz::CopyProgress& onProgress = {},
                                            SourceModes modes = SourceModes::AsTheMediumKeeps);

// CopyFloppyFile for the form's handler, whose error box catches the failure's
// text as an InstallError.
std::int64_t CopyOneFile(const std::string& sourcePath, const std::string& targetPath,
                         mode_t permissions, const lz::CopyProgress& onProgress = {},
                         SourceModes modes = SourceModes::AsTheMediumKeeps);

}  // namespace installer
