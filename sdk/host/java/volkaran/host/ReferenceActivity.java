package volkaran.host;

import volkaran.engine.GameActivity;

/** The reference host's activity: its text form is the bridge descriptor the game reads at start-up. */
public final class ReferenceActivity implements GameActivity {
    @Override
    public String toString() {
        return "{\"bridge\":{\"clazz\":\"volkaran.host.HostBridge\",\"instance\":\"INSTANCE\","
                + "\"on\":\"hostOn\",\"do\":\"hostDo\",\"is\":\"hostIs\",\"jump\":\"hostJump\",\"set\":\"hostSet\","
                + "\"getInt\":\"hostGetInt\",\"getString\":\"hostGetString\",\"getLong\":\"hostGetLong\","
                + "\"getFloat\":\"hostGetFloat\",\"getDouble\":\"hostGetDouble\",\"getObject\":\"hostGetObject\"},"
                + "\"ILane\":{\"clazz\":\"volkaran.host.GameLane\","
                + "\"on\":\"laneOn\",\"do\":\"laneDo\",\"is\":\"laneIs\",\"jump\":\"laneJump\",\"set\":\"laneSet\","
                + "\"getInt\":\"laneGetInt\",\"getString\":\"laneGetString\",\"getLong\":\"laneGetLong\","
                + "\"getFloat\":\"laneGetFloat\",\"getDouble\":\"laneGetDouble\",\"getObject\":\"laneGetObject\"}}";
    }
}
