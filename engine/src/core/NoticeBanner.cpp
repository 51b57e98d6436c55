// The notice's box, sized to its wrapped words and centred above the foot of the screen.
#include "NoticeBanner.h"

#include "engine/Label.h"

namespace mv {

NoticeBanner::NoticeBanner(const std::string& words) : words_(words) {}

void NoticeBanner::draw(DrawList& list, Size visible) {
    if (!(visible == laidOutFor_)) {
        layOut(visible);
    }
    if (box_) {
        box_->visit(list, Mat4(1.0f), 255);
    }
}

void NoticeBanner::layOut(Size visible) {
    laidOutFor_ = visible;
    LabelStyle style;
    style.size = kTextSize;
    style.color = kTextColour;
    Label* label = Label::create(words_, style);
    box_ = label ? RoundedBox::create(kBoxColour, kCornerRadius) : nullptr;
    if (!box_) {
        return;
    }
    // Words too long for one line wrap, as high as their lines.
    const float widest = visible.width * kWidestShare - 2.0f * kPaddingX;
    if (label->getContentSize().width > widest) {
        label->setDimensions(widest, 0.0f);
    }
    const Size text = label->getContentSize();
    const Size box{text.width + 2.0f * kPaddingX, text.height + 2.0f * kPaddingY};
    box_->setContentSize(box);
    box_->setPosition((visible.width - box.width) / 2.0f, kAboveFoot);
    label->setPosition(box.width / 2.0f, box.height / 2.0f);
    box_->addChild(label, 0, "notice");
    box_->setName("notice");
}

}  // namespace mv
