#include "remembered_option.h"

#include <QAction>
#include <QSettings>

namespace teselka {

namespace {

QSettings settings() { return QSettings(QStringLiteral("teselka"), QStringLiteral("teselka")); }

} // namespace

RememberedOption::RememberedOption(QAction* item, const char* key, std::function<void(bool)> changed) : item_(item)
{
    item_->setCheckable(true);
    item_->setChecked(settings().value(QLatin1String(key), false).toBool());
    QObject::connect(item_, &QAction::toggled, item_, [key, changed = std::move(changed)](bool on) {
        settings().setValue(QLatin1String(key), on);
        if (changed)
            changed(on);
    });
}

bool RememberedOption::on() const { return item_->isChecked(); }

} // namespace teselka
