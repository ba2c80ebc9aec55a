#include "image_import.h"

#include "image_import_dialog.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace editor {

std::optional<play::GreyImage> readGreyImage(const QString& path, QString* why)
{
    QImageReader::setAllocationLimit(ImageAllocationMiB);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead()) {
        *why = QStringLiteral("画像として読み込めません。");
        return std::nullopt;
    }
    if (size.isValid() && (size.width() > ImageReadSide || size.height() > ImageReadSide))
        reader.setScaledSize(size.scaled(ImageReadSide, ImageReadSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read(); // an animation's first frame
    if (image.isNull()) {
        const qint64 pixels = qint64(size.width()) * size.height();
        *why = size.isValid() && pixels * 4 > qint64(ImageAllocationMiB) * 1024 * 1024
                   ? QStringLiteral("画像が大きすぎます（%1 × %2）。").arg(size.width()).arg(size.height())
                   : QStringLiteral("画像を読み込めません。");
        return std::nullopt;
    }
    if (image.width() > ImageReadSide || image.height() > ImageReadSide) // a reader that cannot scale as it reads
        image = image.scaled(ImageReadSide, ImageReadSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        p.end();
        image = flat;
    }
    image = image.convertToFormat(QImage::Format_Grayscale8);
    play::GreyImage grey{image.width(), image.height(), {}};
    grey.grey.resize(std::size_t(grey.width) * std::size_t(grey.height));
    for (int y = 0; y < grey.height; ++y) {
        const uchar* row = image.constScanLine(y);
        std::copy(row, row + grey.width, grey.grey.begin() + std::ptrdiff_t(y) * grey.width);
    }
    return grey;
}

std::optional<solve::Picture> ImageImport::run(QWidget* parent, board::Prompter& prompter,
                                               board::FileDialogSettings settings, int side)
{
    settings.Filter = QStringLiteral("画像|*.png;*.jpg;*.jpeg;*.bmp;*.gif");
    settings.MoreFilters.clear();
    const auto path = prompter.showOpen(parent, settings);
    if (!path)
        return std::nullopt;
    QString why;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto image = readGreyImage(*path, &why);
    QApplication::restoreOverrideCursor();
    if (!image) {
        prompter.ask(parent, QStringLiteral("画像を読み込めませんでした。\n%1\n\n%2").arg(*path, why),
                     QStringLiteral("画像から作る"), board::Buttons::Ok, board::Icon::Warning);
        return std::nullopt;
    }
    ImageImportDialog dialog(*image, side, parent);
    bool accepted = false;
    if (script) {
        dialog.show();
        accepted = script(dialog);
    } else {
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return std::nullopt;
    return dialog.picture();
}

} // namespace editor
