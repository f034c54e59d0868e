#pragma once
// The look-ups of a sample's address on the sample page: the block padded and its census sector
// found in the block register, the street found by code or by name in the standard street
// database (or the auxiliary register, after the street-missing box), the street dialogs'
// choice written into the sample, the keys that clear paired fields and move the focus, and the
// owner's name whose erasure clears the address and the dog. Look-ups that write need the sample
// being inserted or altered; while it is browsed they leave it alone.

#include "canine_survey/bulletin/SampleParts.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace vetra::framework {
struct Session;
}
namespace vetra::registers {
struct StreetHandBack;
}

namespace vetra::canine_survey {

class SampleAddressLookups : public QObject
{
    Q_OBJECT

public:
    SampleAddressLookups(vetra::db::Database &db, const vetra::framework::Session &session,
                         const SampleAddressFields &fields, QWidget *screen);
    ~SampleAddressLookups() override;

    // Leaving the block: padded, then its sector looked up in the bulletin's area.
    void dbeQuadraExit();
    // The street search dialog over what the address holds; true when it handed a street back
    // into the sample.
    bool bmpLocalizaQuadraClick();
    // Enter in the street code and in the street name.
    void dbeCodLogradEnter();
    void dbeDescLogradEnter();

private:
    bool editing() const;
    // Writes value into the sample's column while it is being edited, and shows it in edit.
    void setValue(const QString &column, QLineEdit *edit, const QVariant &value);
    void clearEdit(const QString &column, QLineEdit *edit);
    void clearCombo(const QString &column, QComboBox *combo);
    // The key of the street-type list's entry for type, compared without regard to case; null
    // when the list has none.
    QVariant streetType(const QString &type) const;
    // A street a dialog chose, written into the sample; true when the sample took it.
    bool takeStreet(const vetra::registers::StreetHandBack &street);
    bool takeAuxiliaryStreet(const vetra::registers::StreetHandBack &street);
    void clearPairedStreetFields(QLineEdit *typedIn);
    void clearAddressAndDog();
    static void moveFocus(QWidget *from, bool forward);

    vetra::db::Database &m_db;
    const vetra::framework::Session &m_session;
    SampleAddressFields m_fields;
    QPointer<QWidget> m_screen;
};

} // namespace vetra::canine_survey
