/*
 * Stores a bridge's listeners in one vector per listener type. Overloads of Add and Remove pick
 * the vector from the argument's type, which lets LocalProxy forward its registration methods here
 * unchanged. Nothing here locks, so calls from several threads need ordering from outside.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "sdk/bridge/SdkAction.h"

namespace sdk::bridge {

// The registered listeners of one bridge, one list per kind, in registration order.
struct ListenerLists {
    // LocalProxy::Play copies this list before calling its entries, because Add and Remove can
    // invalidate iterators into it.
    std::vector<SdkAction::OnAction> _onActions;
    std::vector<SdkAction::DoAction> _doActions;
    std::vector<SdkAction::IsAction> _isActions;
    std::vector<SdkAction::JumpAction> _jumpActions;
    std::vector<SdkAction::SetAction> _setActions;
    std::vector<SdkAction::GetIntAction> _getIntActions;
    std::vector<SdkAction::GetStringAction> _getStringActions;
    std::vector<SdkAction::GetLongAction> _getLongActions;
    std::vector<SdkAction::GetFloatAction> _getFloatActions;
    std::vector<SdkAction::GetDoubleAction> _getDoubleActions;
    std::vector<SdkAction::GetObjectAction> _getObjectActions;

    // Duplicates are kept: a listener added twice is called twice for each event and needs two
    // removals.
    void Add(const SdkAction::OnAction& a) { _onActions.push_back(a); }
    void Add(const SdkAction::DoAction& a) { _doActions.push_back(a); }
    void Add(const SdkAction::IsAction& a) { _isActions.push_back(a); }
    void Add(const SdkAction::JumpAction& a) { _jumpActions.push_back(a); }
    void Add(const SdkAction::SetAction& a) { _setActions.push_back(a); }
    void Add(const SdkAction::GetIntAction& a) { _getIntActions.push_back(a); }
    void Add(const SdkAction::GetStringAction& a) { _getStringActions.push_back(a); }
    void Add(const SdkAction::GetLongAction& a) { _getLongActions.push_back(a); }
    void Add(const SdkAction::GetFloatAction& a) { _getFloatActions.push_back(a); }
    void Add(const SdkAction::GetDoubleAction& a) { _getDoubleActions.push_back(a); }
    void Add(const SdkAction::GetObjectAction& a) { _getObjectActions.push_back(a); }

    // Does nothing when the listener is not registered, so removing twice does no harm.
    void Remove(const SdkAction::OnAction& a) { RemoveFrom(_onActions, a); }
    void Remove(const SdkAction::DoAction& a) { RemoveFrom(_doActions, a); }
    void Remove(const SdkAction::IsAction& a) { RemoveFrom(_isActions, a); }
    void Remove(const SdkAction::JumpAction& a) { RemoveFrom(_jumpActions, a); }
    void Remove(const SdkAction::SetAction& a) { RemoveFrom(_setActions, a); }
    void Remove(const SdkAction::GetIntAction& a) { RemoveFrom(_getIntActions, a); }
    void Remove(const SdkAction::GetStringAction& a) { RemoveFrom(_getStringActions, a); }
    void Remove(const SdkAction::GetLongAction& a) { RemoveFrom(_getLongActions, a); }
    void Remove(const SdkAction::GetFloatAction& a) { RemoveFrom(_getFloatActions, a); }
    void Remove(const SdkAction::GetDoubleAction& a) { RemoveFrom(_getDoubleActions, a); }
    void Remove(const SdkAction::GetObjectAction& a) { RemoveFrom(_getObjectActions, a); }

  private:
    // Removes the first registration of that delegate, as a list remove does.
    template <class T>
    static void RemoveFrom(std::vector<T>& list, const T& action) {
        // Finds by the delegate's equality, which is identity. Removing A from [A, B, A] leaves
        // [B, A], so the later registration survives and the order of the rest is unchanged.
        auto it = std::find(list.begin(), list.end(), action);
        // The check is required, since erasing end() is undefined behaviour.
        if (it != list.end()) list.erase(it);
    }
};

}  // namespace sdk::bridge
