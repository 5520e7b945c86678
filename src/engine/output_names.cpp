#include "output_names.h"

#include "file_layer.h"
#include "file_list.h"

std::string UnitNameOfInput(const std::string &entry)
{
    std::string name = EntryFileName(entry);
    const size_t last_dot = name.rfind('.');
    if (last_dot != std::string::npos)
        name.erase(last_dot);
    return name;
}

std::string UnitNameOfFolder(const std::string &entry)
{
    std::string name = EntryFileName(entry);
    return name.empty() ? "charts" : name;
}

std::string JoinOutputPath(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    if (folder.back() == files::kPathSeparator || folder.back() == '/')
        return folder + name;
    return folder + files::kPathSeparator + name;
}

OutputNames::OutputNames(const std::vector<std::string> &input_paths)
{
    for (const std::string &path : input_paths)
        input_keys_.insert(RealPathKey(path));
}

bool OutputNames::Taken(const std::string &key) const
{
    return input_keys_.count(key) != 0 || claimed_keys_.count(key) != 0;
}

bool OutputNames::Reserve(const std::string &path)
{
    const std::string key = RealPathKey(path);
    if (input_keys_.count(key) != 0)
        return false;
    claimed_keys_.insert(key);
    return true;
}

std::string OutputNames::Claim(const std::string &folder, const std::string &name,
                               const std::string &extension)
{
    std::string path = JoinOutputPath(folder, name + extension);
    std::string key = RealPathKey(path);
    for (int suffix = 2; Taken(key); ++suffix) {
        path = JoinOutputPath(folder, name + "_" + std::to_string(suffix) + extension);
        key = RealPathKey(path);
    }
    claimed_keys_.insert(key);
    return path;
}
