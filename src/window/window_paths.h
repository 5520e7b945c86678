#pragma once
// Paths between Qt and the session: the session keeps them as the bytes the
// file system takes; the window shows them decoded.

#include <string>

#include <QDir>
#include <QFile>

inline std::string PathBytes(const QString &path)
{
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

inline QString PathText(const std::string &bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}
