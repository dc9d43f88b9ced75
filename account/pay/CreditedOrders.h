#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace UserLogin {

// What this installation has credited from the reward service: the ids of the orders whose coins went into
// "para", and the installation's own id, which it sends with its polls and claims so that the service answers
// it, and only it, again for the orders it claimed. Both are kept in one preference value, so they are
// written, lost or wiped together: a fresh id always comes with an empty set, and the service never answers
// an installation's earlier claims to a set that no longer remembers them.
//
// The value sits in the engine preferences beside "para", which it guards, not under an account suffix: order
// ids are unique on the service, and the balance they were added to belongs to the device.
class CreditedOrders {
  public:
    static constexpr const char* PrefKey = "webPayCredited";
    // Kept ids, latest last. The service lists at most 100 orders to an installation and only recent claims,
    // so an id that a thousand later credits have pushed out is long gone from its answers.
    static constexpr std::size_t Capacity = 1000;

    // Reads the stored value; makes and stores a new installation id when there is none or it cannot be read.
    static CreditedOrders Load();

    const std::string& installId() const { return installId_; }
    const std::deque<std::string>& orderIds() const { return orderIds_; }
    bool Contains(std::string_view orderId) const;
    // Adds the id (dropping the oldest beyond Capacity) and stores the set durably at once. The pay client
    // records an order here before it credits the coins: a crash between the two loses that credit instead of
    // making it twice.
    void RecordAndSave(const std::string& orderId);

  private:
    static std::string NewInstallId();
    void Store() const;

    std::string installId_;
    std::deque<std::string> orderIds_;
};

}  // namespace UserLogin
