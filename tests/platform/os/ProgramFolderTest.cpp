#include "platform/os/ProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vetra::os;

namespace {

// Sets or clears VETRA_HOME for one test and puts the old value back.
class HomeVariable
{
public:
    explicit HomeVariable(const QByteArray *value)
        : m_had(qEnvironmentVariableIsSet("VETRA_HOME"))
        , m_old(qgetenv("VETRA_HOME"))
    {
        if (value)
            qputenv("VETRA_HOME", *value);
        else
            qunsetenv("VETRA_HOME");
    }
    ~HomeVariable()
    {
        if (m_had)
            qputenv("VETRA_HOME", m_old);
        else
            qunsetenv("VETRA_HOME");
    }

private:
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(ProgramFolder, ComesFromVetraHome)
{
    const QByteArray value = "/srv/zoonoses/Vetra/";
    HomeVariable home(&value);
    EXPECT_EQ(programFolder(), QStringLiteral("/srv/zoonoses/Vetra"));
    EXPECT_EQ(binFolder(), QStringLiteral("/srv/zoonoses/Vetra/Bin"));
    EXPECT_EQ(exportFolder(), QStringLiteral("/srv/zoonoses/Vetra/Arquivo_exportado"));
}

TEST(ProgramFolder, RelativeVetraHomeBecomesAbsolute)
{
    const QByteArray value = "dados/Vetra";
    HomeVariable home(&value);
    EXPECT_EQ(programFolder(), QDir::current().absoluteFilePath("dados/Vetra"));
}

TEST(ProgramFolder, DefaultsToVetraInTheHomeFolder)
{
    const QByteArray empty;
    for (const QByteArray *value : {static_cast<const QByteArray *>(nullptr), &empty}) {
        HomeVariable home(value);
        const QDir homeDir(QDir::homePath());
        EXPECT_EQ(programFolder(), homeDir.filePath("Vetra"));
        EXPECT_EQ(exportFolder(), homeDir.filePath("Vetra/Arquivo_exportado"));
        EXPECT_EQ(binFolder(), homeDir.filePath("Vetra/Bin"));
    }
}
