// The title's read of the progress file, apart from the file's reader so
// that the progress file's fuzz target links the reader without the game's
// values.
#include "Shell/ProgressFile.h"

void ReadProgressForTitle()
{
    SYSTEMRECORD record;
    ReadProgressFile(record);
    gFourthHeroineUnlocked = record.bytes[kProgressUnlocked] != 0 ? 1 : 0;
}
