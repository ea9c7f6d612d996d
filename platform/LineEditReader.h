// Every field (QLineEdit) of the program as a reader meets it: as Qt tells of
// a field, but its text answered by ReaderText, so that no query of a reader
// runs for ever and each line is read whole, and the text a reader writes
// into it entered as typing enters it (with the field's own checks).
#pragma once

namespace platform {

// Call before the window's first field exists, before a reader can have asked
// for one; more calls change nothing.
void InstallLineEditReader();

}  // namespace platform
