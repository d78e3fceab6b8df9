/*
 * Makes the one receiver of the SDK's messages on demand, and passes the application's pause and
 * resume on to the SDK.
 */
#include "services/sdk/ossel_mobile_manger.h"

#include "services/sdk/ossel_mobile.h"

namespace sixkeys {

COMPONENT(OsselMobileManger, Component);

void OsselMobileManger::InitManager() {
  if (!Instance) Node::Create(kNodeName)->Add<OsselMobileManger>();
}

void OsselMobileManger::OnCreated() {
  // The first receiver stays; a later one does not take its place.
  if (!Instance) Instance = this;
}

void OsselMobileManger::OnApplicationPause(bool paused) {
  paused ? OsselMobile::onPause() : OsselMobile::onResume();
}

}  // namespace sixkeys
