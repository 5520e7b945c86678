/*
 * Picks the default output folder and, as a separate step, creates a given one.
 */
#include "window_session.h"

#include "files.h"
#include "engine.h"

std::string DefaultOutputFolder(const std::string &program_folder, const std::string &documents_folder)
{
    // With no documents folder, even an unwritable program folder is returned.
    if (files::FolderIsWritable(program_folder.c_str()) || documents_folder.empty())
        return program_folder;
    return JoinOutputPath(documents_folder, "Kelmora");
}

Result MakeOutputFolder(const std::string &folder)
{
    // An existing folder succeeds without a write check.
    if (files::DirectoryExists(folder.c_str()))
        return Result();
    return files::CreateDirectories(folder.c_str());
}
