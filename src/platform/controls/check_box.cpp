// SPDX-License-Identifier: MIT
#include "platform/controls/check_box.h"

namespace platform {

namespace {

Qt::CheckState stateFor(int value)
{
    switch (value) {
    case 0:
        return Qt::Unchecked;
    case 1:
        return Qt::Checked;
    default:
        return Qt::PartiallyChecked;
    }
}

} // namespace

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    setTristate(true);
    // clicked is emitted for the user's mouse click and Space alike, after
    // the state has changed, and never for setCheckState.
    connect(this, &QAbstractButton::clicked, this, &CheckBox::Click);
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    default:
        return 2;
    }
}

void CheckBox::setValue(int value)
{
    if (value < 0 || value > 2)
        value = 2;
    if (value == this->value())
        return;
    setCheckState(stateFor(value));
    emit Click();
}

void CheckBox::nextCheckState()
{
    // Grey is a value only code gives; a click from grey checks the box.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace platform
