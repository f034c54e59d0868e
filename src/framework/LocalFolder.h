#pragma once
// A local folder reached by an alias (the export folder Vetra_DBF, the Bin folder
// ExportacaoDados): screens name the alias and get the folder's path.

#include <QString>

namespace vetra::framework {

class LocalFolder
{
public:
    LocalFolder(const QString &alias, const QString &path) : m_alias(alias), m_path(path) {}

    QString alias() const { return m_alias; }
    QString path() const { return m_path; }
    // A file name inside the folder; using the folder connects it, as a dataset on the alias did.
    QString filePath(const QString &fileName);

    // Disconnected at exit, like the server connections.
    void open() { m_open = true; }
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }

private:
    QString m_alias;
    QString m_path;
    bool m_open = false;
};

} // namespace vetra::framework
