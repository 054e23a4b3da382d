#include "services/RemoteValues.h"

namespace game {

long long RemoteValue::LongValue() const { return 0; }
RemoteValues& RemoteValues::Instance() {
    static RemoteValues r;
    return r;
}
void RemoteValues::Initialize() {}
void RemoteValues::FetchDataAsync() {}
RemoteValue RemoteValues::GetRemoteValue(const std::string&) { return {}; }
void RemoteValues::Log(const std::string&) {}
void RemoteValues::ResetForTests() {}
void RemoteValues::FetchComplete() {}

}  // namespace game
