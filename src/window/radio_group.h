#pragma once
// A framed group of radio buttons chosen by item index, the way the window's
// target and mode choices are described: items in order, one chosen.

#include <functional>

#include <QGroupBox>

class QButtonGroup;

class RadioGroup : public QGroupBox {
public:
    RadioGroup(const QString &caption, const QStringList &items, QWidget *parent);

    // The chosen item, or -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Calls `chosen` with the index of each item that becomes the chosen one,
    // by a click or by SetItemIndex.
    void WhenChosen(std::function<void(int)> chosen);

private:
    QButtonGroup *buttons_;
};
