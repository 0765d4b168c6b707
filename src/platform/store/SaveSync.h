#pragma once
// Tells the platform that files of the save folder changed. Natively the file system keeps them
// already; in the browser the folder lives in memory and is copied to IndexedDB, one write-back
// at a time, soon after this call.

namespace orbit {

void SaveFolderChanged();

}  // namespace orbit
