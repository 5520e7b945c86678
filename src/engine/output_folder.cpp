/*
 * Settles where a run writes by probing folders for write access, the program's folder first, and
 * words the notice for a move to the documents folder.
 */
#include "output_folder.h"

#include "file_layer.h"
#include "output_names.h"
#include "user_texts.h"

OutputFolder ChooseOutputFolder(const std::string &program_folder, const std::string &documents_folder)
{
    // With no documents folder known there is nothing to fall back to, so the program's folder is
    // returned even when unwritable.
    if (files::FolderIsWritable(program_folder.c_str()) || documents_folder.empty())
        return {program_folder, false};
    const std::string kelmora_folder = JoinOutputPath(documents_folder, "Kelmora");
    if (!files::DirectoryExists(kelmora_folder.c_str()) && !files::CreateDirectory(kelmora_folder.c_str()))
        return {program_folder, false};
    if (!files::FolderIsWritable(kelmora_folder.c_str()))
        return {program_folder, false};
    return {kelmora_folder, true};
}

std::string OutputFolderLine(const OutputFolder &folder)
{
    return folder.in_documents ? message_text::OutputsInFolder(folder.path) : std::string();
}
