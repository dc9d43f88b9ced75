package volkaran.engine;

import java.util.ServiceLoader;

/**
 * The engine's Java player: holds the current activity, the host application's entry object. The host
 * names its activity class as a provider of {@link GameActivity} on the class path.
 */
public final class GamePlayer {
    public static volatile Object currentActivity = launchActivity();

    private GamePlayer() {}

    private static Object launchActivity() {
        for (GameActivity activity : ServiceLoader.load(GameActivity.class, ClassLoader.getSystemClassLoader()))
            return activity;
        return null;
    }
}
