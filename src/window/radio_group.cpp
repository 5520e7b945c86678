/*
 * Stacks radio buttons in a frame and lets a QButtonGroup keep one chosen. Each button's id is its
 * item index, so lookups and signals need no translation.
 */
#include "radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto *column = new QVBoxLayout(this);
    // The groups have fixed sizes; the items share the height evenly.
    column->setContentsMargins(8, caption.isEmpty() ? 4 : 2, 4, 4);
    column->setSpacing(0);
    for (int index = 0; index < items.size(); ++index) {
        auto *item = new QRadioButton(items[index], this);
        buttons_->addButton(item, index);
        column->addWidget(item);
    }
}

int RadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    // An index without an item finds no button and leaves the choice as it is.
    if (QAbstractButton *item = buttons_->button(index))
        item->setChecked(true);
}

void RadioGroup::WhenChosen(std::function<void(int)> chosen)
{
    connect(buttons_, &QButtonGroup::idToggled, this, [chosen = std::move(chosen)](int index, bool checked) {
        // A change toggles two buttons, the old one off and the new one on; this passes on just
        // the second.
        if (checked)
            chosen(index);
    });
}
