/*
 * Builds paths inside the folder, and asking for one marks the folder open.
 */
#include "framework/LocalFolder.h"

#include <QDir>

namespace vetra::framework {

QString LocalFolder::filePath(const QString &fileName)
{
    m_open = true;
    return QDir(m_path).filePath(fileName);
}

} // namespace vetra::framework
