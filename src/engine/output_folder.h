#pragma once
// The folder the window writes into: the folder of the program, as users of
// the original expect, or, where that folder cannot be written (an installed
// program), the sub-folder "Kelmora" of the user's documents folder.

#include <string>

struct OutputFolder {
    std::string path;
    bool in_documents = false;   // the program's folder could not be written
};

// Creates the documents sub-folder when it is chosen and missing. Where
// neither folder can be written the program's folder is kept, and the saves
// there report why.
OutputFolder ChooseOutputFolder(const std::string &program_folder, const std::string &documents_folder);

// The line the closing message adds when the outputs went to the documents
// sub-folder.
std::string OutputFolderLine(const OutputFolder &folder);
