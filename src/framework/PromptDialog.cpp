/*
 * Builds the small boxes: a vertical layout with a content area above one row of buttons. The
 * member's constructor adds form rows, message lines, buttons and field checks. ok() runs the
 * recorded checks, then confirmed() and handOver(), and accepts. The Cancel button rejects and is
 * registered as the screen's cancel button.
 */
#include "framework/PromptDialog.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vetra::framework {

PromptDialog::PromptDialog(QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_layout(new QVBoxLayout(this))
    , m_content(new QVBoxLayout)
    , m_buttons(new QHBoxLayout)
{
    // The leading stretch pushes every button added later to the right; setButtonsCentred adds a
    // matching stretch after them.
    m_buttons->addStretch(1);
    m_layout->addLayout(m_content);
    m_layout->addLayout(m_buttons);
}

PromptDialog::~PromptDialog() = default;

FormBuilder &PromptDialog::form()
{
    // The form rows are made on the first call only and appended to the content at that moment, so
    // content added before that call stands above them.
    if (!m_form) {
        auto *rows = new QFormLayout;
        m_content->addLayout(rows);
        m_form = std::make_unique<FormBuilder>(rows, this);
    }
    return *m_form;
}

void PromptDialog::addContent(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    m_content->addWidget(widget, stretch, alignment);
    // A part that grows makes the box grow with it rather than the gap above the buttons.
    if (stretch > 0)
        m_layout->setStretchFactor(m_content, 1);
}

void PromptDialog::addContent(QLayout *layout, int stretch)
{
    m_content->addLayout(layout, stretch);
    if (stretch > 0)
        m_layout->setStretchFactor(m_content, 1);
}

void PromptDialog::setMessage(Icon icon, const QStringList &lines, const QString &iconName, const QString &labelPrefix)
{
    // Indexed by the Icon value, so this array's order must follow Information, Warning, Question.
    static constexpr QStyle::StandardPixmap pixmaps[] = {QStyle::SP_MessageBoxInformation,
                                                         QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxQuestion};
    auto *picture = new QLabel(this);
    picture->setObjectName(iconName);
    picture->setPixmap(style()->standardIcon(pixmaps[int(icon)]).pixmap(48, 48));

    auto *text = new QVBoxLayout;
    for (const QString &line : lines) {
        auto *label = new QLabel(line, this);
        // Numbering continues across calls: after a first setMessage with two lines, a second call
        // names its first label labelPrefix3.
        label->setObjectName(labelPrefix + QString::number(m_messageLines.size() + 1));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        text->addWidget(label);
        m_messageLines << label;
    }
    auto *row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addLayout(text, 1);
    m_content->addLayout(row);
}

void PromptDialog::addCheck(QWidget *field, std::function<QString()> check)
{
    m_checks << Check{field, std::move(check)};
}

QPushButton *PromptDialog::addButton(const QString &name, const QString &text)
{
    QPushButton *button = makeButton(name, text);
    m_buttons->addWidget(button);
    m_buttonList << button;
    return button;
}

QPushButton *PromptDialog::addOkButton(const QString &name, const QString &text)
{
    m_okButton = addButton(name, text);
    connect(m_okButton, &QPushButton::clicked, this, &PromptDialog::ok);
    return m_okButton;
}

QPushButton *PromptDialog::addCancelButton(const QString &name, const QString &text)
{
    m_cancel = addButton(name, text);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(m_cancel);
    return m_cancel;
}

void PromptDialog::setButtonsCentred()
{
    m_buttons->addStretch(1);
}

void PromptDialog::addAtRowStart(QWidget *widget)
{
    // m_leftItems counts the widgets put here, so each new one goes after the earlier ones and
    // before the stretch; two calls place their widgets at indexes 0 and 1.
    m_buttons->insertWidget(m_leftItems++, widget);
}

void PromptDialog::setButtonsOnTop()
{
    // The button row is taken out of the main layout and put back at its top, ahead of the
    // content.
    m_layout->removeItem(m_buttons);
    m_layout->insertLayout(0, m_buttons);
}

void PromptDialog::addBelowButtons(QWidget *widget)
{
    m_layout->addWidget(widget);
}

void PromptDialog::ok()
{
    // Checks run in the order they were added; the first non-empty message refuses on its field
    // and returns, so confirmed() and handOver() never run while a check fails.
    for (const Check &c : std::as_const(m_checks)) {
        const QString message = c.check();
        if (!message.isEmpty()) {
            refuse(c.field, message);
            return;
        }
    }
    if (!confirmed())
        return;
    handOver();
    accept();
}

} // namespace vetra::framework
