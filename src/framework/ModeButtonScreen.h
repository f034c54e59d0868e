#pragma once
// The mode-button register family: a row of mode buttons (Incluir, Alterar, Excluir,
// Consultar), a group of data fields whose first is the record's key, and an OK button that
// carries out the open mode. A member builds its fields, hands them to setFields() and fills
// the hooks its table needs; the buttons, the states, the key exit and the numbering of new
// rows are the same for all and live here.

#include "platform/ui/Screen.h"
#include "framework/FormRights.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::framework {

class ModeButtonScreen : public vetra::ui::Screen
{
    Q_OBJECT

public:
    ~ModeButtonScreen() override;

    // The menu Tag of the screen, which also keys its rights.
    int formNumber() const { return m_formNumber; }
    // "i" insert, "a" change, "e" delete, "c" consult; set only by the four mode buttons.
    QString vModo() const { return m_vModo; }
    const FormRights &rights() const { return m_rights; }

    void done(int result) override;

protected:
    // Reads the rights of the session's group for formNumber; the member builds its fields
    // next and calls setFields().
    ModeButtonScreen(int formNumber, const QString &caption, QWidget *parent = nullptr);

    // Once, from the member's constructor: the key edit and the other data fields in tab
    // order, all laid out inside fieldsWidget. Puts the screen in its idle state.
    void setFields(QLineEdit *keyEdit, const QList<QWidget *> &fields, QWidget *fieldsWidget);

    // The texts of the standard key exit: empty key in insert mode, no row outside insert
    // mode, a row in insert mode.
    struct KeyMessages
    {
        QString invalidKey;
        QString notFound;
        QString alreadyExists;
    };
    void setKeyMessages(const KeyMessages &messages) { m_keyMessages = messages; }

    // The family's routines. The defaults act on every data field and the key edit; members
    // override those their table makes particular.
    virtual void HabilitaCampos();   // data fields and OK, Cancelar, Finalizar enabled
    virtual void DesabilitaCampos(); // the same disabled
    virtual void HabilitaBotoes();   // mode buttons (as the rights allow) and Sair enabled
    void DesabilitaBotoes();
    virtual void LimpaCampos();      // line edits emptied, combo boxes without an item
    void GuardaChave();
    void RestauraChave();
    // The required fields in their order: at the first failure its message, focus, false.
    virtual bool ValidaCampos() = 0;
    // The statements of OK per mode; "c" does nothing unless the member says so.
    virtual void IncluiRegistro() = 0;
    virtual void AlteraRegistro() = 0;
    virtual void ExcluiRegistro() = 0;
    virtual void ConsultaRegistro() {}

    // Leaving the key edit for any control but Cancelar and Finalizar. The standard exit:
    // empty key (message in insert mode only), else the row by selectByKey(); no row:
    // recordMissing() and, outside insert mode, the not-found message; a row in insert
    // mode: the already-exists message; a row otherwise: showRecord(), the key edit locked
    // and the focus on the next field (delete and consult: all fields locked, focus on OK).
    virtual void keyExit();
    // The key's statement and bound key, into an emptied query.
    virtual void selectByKey(vetra::db::Query &query) = 0;
    // The found row into the fields.
    virtual void showRecord(vetra::db::Query &query) = 0;
    // No row for the key: by default the other data fields are emptied.
    virtual void recordMissing();

    // Inserts a row of table numbered "highest + 1", in one transaction that holds the table's
    // numbering (vetra::db::insertWithNextKey): insert(number) runs the statement, and when
    // another workstation took the number first (key violation) the next one is tried, a
    // bounded number of times. Answers the number used; after any other engine error, or
    // too many clashes, shows "Erro ao gravar!" and answers nothing, leaving the fields as
    // the user typed them.
    std::optional<qint64> insertNumbered(const QString &table, const std::function<qint64()> &readHighest,
                                         const std::function<void(qint64 number)> &insert);

    // The scratch query of the screen's statements, on the main connection (Vetra_ZPDR).
    vetra::db::Query &queZPDR();
    // An information box over this screen.
    void info(const QString &text);

    QLineEdit *keyEdit() const { return m_keyEdit; }
    const QList<QWidget *> &dataFields() const { return m_fields; }

    QPushButton *bitIncluir;
    QPushButton *bitAlterar;
    QPushButton *bitExcluir;
    QPushButton *bitConsultar;
    QPushButton *bitAjuda;
    QPushButton *bitSair;
    QPushButton *bitAtualizar;
    QPushButton *bitCancelar;
    QPushButton *bitFinalizar;

private:
    void openMode(const QString &mode, const QString &okCaption);
    void bitIncluirClick();
    void bitAlterarClick();
    void bitExcluirClick();
    void bitConsultarClick();
    void bitAtualizarClick();
    void bitCancelarClick();
    void bitFinalizarClick();

    int m_formNumber;
    FormRights m_rights;
    QString m_vModo;
    QString m_chave;
    KeyMessages m_keyMessages;
    QLineEdit *m_keyEdit = nullptr;
    QList<QWidget *> m_fields;
    std::unique_ptr<vetra::db::Query> m_queZPDR;
};

} // namespace vetra::framework
