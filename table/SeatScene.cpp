/*
 * Shows a seat's state by switching prepared banners, frame and glow on and off, and by copying
 * templates for the avatar, the trump sign and the +1 sign. Banner texts are found through the
 * banner's first child, so that child must be the one holding the text mesh. The bid and trump
 * displays come in show and hide pairs, and the hide undoes what the show left.
 */
#include "SeatScene.h"

#include "platform/ArabicShaper.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

namespace {
// The pass word of the bid banner, in logical order.
const char* const kPassWord = "\u062A\u0645\u0631\u064A\u0631";
}  // namespace

void SeatScene::SetBannerText(GameObject& banner, std::string text) {
    GameObject* line = banner.firstChild();
    TextMesh* mesh = line ? line->GetComponent<TextMesh>() : nullptr;
    // A banner without a child or a text mesh is left as it is.
    if (!mesh) return;
    mesh->SetText(std::move(text));
    mesh->Commit();
}

std::string SeatScene::BannerText(const GameObject& banner) {
    GameObject* line = banner.firstChild();
    TextMesh* mesh = line ? line->GetComponent<TextMesh>() : nullptr;
    return mesh ? mesh->committedText() : std::string();
}

void SeatScene::Avatar(const GameObject& avatar) {
    GameObject& copy = GameObject::Instantiate(avatar, gameObject().position(), Quaternion::identity());
    copy.SetParent(&gameObject(), true);
    copy.SetLocalScale({1, 1, 1});
}

void SeatScene::ShowBid(int bid) {
    BiddingBanner->SetActive(true);
    SetBannerText(*BiddingBanner, bid < 1 ? ArabicShaper::Shape(kPassWord) : std::to_string(bid));
}

void SeatScene::HideBid() {
    SetBannerText(*BiddingBanner, "");
    // The frame has its own active flag; if it stayed set, hiding the banner would only mask it,
    // and the next ShowBid would bring the frame back.
    MarkHighestBid(false);
    BiddingBanner->SetActive(false);
}

void SeatScene::MarkHighestBid(bool highest) {
    if (highestBidFrame) highestBidFrame->SetActive(highest);
}

void SeatScene::ShowTarneebAndBid(const GameObject& tarneebSign, int bid) {
    GameObject& sign = GameObject::Instantiate(tarneebSign, tarneebPosition->position(), Quaternion::identity());
    sign.SetParent(tarneebPosition, true);
    sign.SetLocalScale({1, 1, 1});
    Talbeh_Banner->SetActive(true);
    SetBannerText(*Talbeh_Banner, std::to_string(bid));
}

void SeatScene::HideTarneebAndBid() {
    // Removes one sign, the first child, so each show needs its own hide; with no sign there, only
    // the banner is cleared.
    if (GameObject* sign = tarneebPosition->firstChild()) GameObject::Destroy(*sign);
    SetBannerText(*Talbeh_Banner, "");
    Talbeh_Banner->SetActive(false);
}

void SeatScene::PluseOneSign() {
    GameObject::Instantiate(*pluseOneSign, gameObject().position() + PlusOneOffset(), Quaternion::identity());
}

void SeatScene::TurnOn() { glow->SetActive(true); }
void SeatScene::TurnOff() { glow->SetActive(false); }
