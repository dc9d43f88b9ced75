package volkaran.host;

/** The game's listener endpoint as the host sees it: the game implements it and hands it over at start-up. */
public interface GameLane {
    void laneOn(String key, int intValue, String strValue);

    void laneDo(String key, int intValue, boolean boolValue, String strValue);

    boolean laneIs(String key, int intValue, String strValue);

    boolean laneJump(String key, String strValue, int intValue);

    void laneSet(String key, int intValue, boolean boolValue, String strValue, Object anyObject);

    int laneGetInt(String key, int intValue, String strValue);

    String laneGetString(String key, int intValue, String strValue);

    long laneGetLong(String key, int intValue, String strValue);

    float laneGetFloat(String key, int intValue, String strValue);

    double laneGetDouble(String key, int intValue, String strValue);

    Object laneGetObject(String key, int intValue, String strValue);
}
