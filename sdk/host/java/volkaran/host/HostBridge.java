package volkaran.host;

import java.io.IOException;
import java.io.InputStream;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.List;
import java.util.Properties;
import java.util.concurrent.Callable;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The reference host SDK's bridge: answers the game's queries from a small configuration, records its
 * notifications, and plays advert, A/B and server-time events back through the game's lane from its own
 * thread, a few milliseconds apart, as a real host does.
 */
public final class HostBridge {
    public static final HostBridge INSTANCE = new HostBridge();

    private static final String[] REWARDED = {
        "ad_onAdShow", "ad_onAdVideoStarted", "ad_onAdVideoComplete", "ad_onAdRewardVerify", "ad_onAdClosed"};
    private static final String[] FULL_SCREEN = {"ad_onAdShow", "ad_onAdClosed"};

    private final Properties config = loadConfig();
    private final long delayMs = Long.parseLong(config.getProperty("delay.ms", "15"));
    // A/B values and the server time come from the network, later than advert events.
    private final long abDelayMs = Long.parseLong(config.getProperty("ab.delay.ms", "150"));
    private final boolean verbose = Boolean.parseBoolean(config.getProperty("verbose", "false"));
    private final ScheduledExecutorService events = Executors.newSingleThreadScheduledExecutor(r -> {
        Thread thread = new Thread(r, "reference-host-events");
        thread.setDaemon(true);
        return thread;
    });
    private final List<String> records = new ArrayList<>();
    private volatile GameLane lane;
    private final List<Thread> storm = new ArrayList<>();
    private final AtomicInteger stormCalls = new AtomicInteger();

    private HostBridge() {}

    private static Properties loadConfig() {
        Properties properties = new Properties();
        try (InputStream in = HostBridge.class.getResourceAsStream("/reference-host.properties")) {
            if (in != null) properties.load(in);
        } catch (IOException e) {
            System.err.println("reference host: cannot read reference-host.properties: " + e);
        }
        return properties;
    }

    // ---- the bridge methods the descriptor names ----

    public void hostOn(String key, int intValue, String strValue) {
        failIfAsked(key);
        record("on", key, intValue, strValue);
    }

    public void hostDo(String key, int intValue, boolean boolValue, String strValue) {
        failIfAsked(key);
        record("do", key, intValue, boolValue, strValue);
        if ("ad_loadAd".equals(key)) play(intValue, "ad_onAdLoaded");
        else if ("ad_load2ShowReward".equals(key)) play(intValue, REWARDED);
    }

    public boolean hostIs(String key, int intValue, String strValue) {
        failIfAsked(key);
        switch (key) {
            case "ad_showRewardAd":
                play(intValue, REWARDED);
                return true;
            case "ad_showOrLoadAd":
            case "ad_showAd":
            case "ad_showOpenAd":
                play(intValue, FULL_SCREEN);
                return true;
            default:
                return Boolean.parseBoolean(lookup("is", key, strValue, "false"));
        }
    }

    public boolean hostJump(String key, String strValue, int intValue) {
        failIfAsked(key);
        record("jump", key, strValue, intValue);
        return Boolean.parseBoolean(lookup("jump", key, strValue, "true"));
    }

    public void hostSet(String key, int intValue, boolean boolValue, String strValue, Object anyObject) {
        failIfAsked(key);
        record("set", key, intValue, boolValue, strValue, describe(anyObject));
        if ("game".equals(key) && anyObject instanceof GameLane) {
            lane = (GameLane) anyObject;
            say("the game's lane arrived");
            events.schedule(() -> deliver("ab_onSuccess", 0), abDelayMs, TimeUnit.MILLISECONDS);
            events.schedule(() -> deliver("ab_onCurrentServerTime", 0), abDelayMs + delayMs, TimeUnit.MILLISECONDS);
        }
    }

    public int hostGetInt(String key, int intValue, String strValue) {
        failIfAsked(key);
        return Integer.parseInt(lookup("getInt", key, strValue, "-1"));
    }

    public String hostGetString(String key, int intValue, String strValue) {
        failIfAsked(key);
        return lookup("getString", key, strValue, "");
    }

    public long hostGetLong(String key, int intValue, String strValue) {
        failIfAsked(key);
        if ("ab_ntpTime".equals(key)) return System.currentTimeMillis();
        return Long.parseLong(lookup("getLong", key, strValue, "-1"));
    }

    public float hostGetFloat(String key, int intValue, String strValue) {
        failIfAsked(key);
        return Float.parseFloat(lookup("getFloat", key, strValue, "-1"));
    }

    public double hostGetDouble(String key, int intValue, String strValue) {
        failIfAsked(key);
        return Double.parseDouble(lookup("getDouble", key, strValue, "-1"));
    }

    public Object hostGetObject(String key, int intValue, String strValue) {
        failIfAsked(key);
        if ("host_records".equals(key)) {
            synchronized (records) {
                return new ArrayList<>(records);
            }
        }
        return null;
    }

    // ---- what the host does on its own ----

    private void play(int position, String... keys) {
        for (int i = 0; i < keys.length; i++) {
            String key = keys[i];
            events.schedule(() -> deliver(key, position), (i + 1) * delayMs, TimeUnit.MILLISECONDS);
        }
    }

    private void deliver(String key, int position) {
        GameLane target = lane;
        if (target == null) return;
        say(key + " position " + position);
        try {
            target.laneOn(key, position, "");
        } catch (RuntimeException e) {
            System.err.println("reference host: the game failed on " + key + ": " + e);
        }
    }

    private String lookup(String kind, String key, String strValue, String fallback) {
        String value = config.getProperty(kind + "." + key + "." + strValue);
        if (value == null) value = config.getProperty(kind + "." + key);
        return value != null ? value.trim() : fallback;
    }

    private void failIfAsked(String key) {
        if (Boolean.parseBoolean(config.getProperty("fail." + key, "false")))
            throw new IllegalStateException("reference host: configured to fail on " + key);
    }

    private void record(String kind, Object... parts) {
        StringBuilder line = new StringBuilder(kind);
        for (Object part : parts) line.append('|').append(part);
        synchronized (records) {
            records.add(line.toString());
        }
    }

    private static String describe(Object value) {
        if (value == null) return "null";
        if (value instanceof GameLane) return "lane";
        return value.getClass().getName() + ":" + value;
    }

    private void say(String text) {
        if (verbose) System.out.println("reference host: " + text);
    }

    // ---- inspection and driving, for the game's tests and benchmarks ----

    /** Every recorded On, Do, Jump and Set call, one a line. */
    public static String records() {
        synchronized (INSTANCE.records) {
            return String.join("\n", INSTANCE.records);
        }
    }

    public static void clearRecords() {
        synchronized (INSTANCE.records) {
            INSTANCE.records.clear();
        }
    }

    /** The lane the game handed over, or null. */
    public static Object lane() {
        return INSTANCE.lane;
    }

    /** Calls one lane method on the host's own thread and waits for the answer (an exception's text on failure). */
    public static Object askGame(String kind, String key, int intValue, boolean boolValue, String strValue,
            Object anyObject) {
        GameLane target = INSTANCE.lane;
        if (target == null) return "no lane";
        return onHostThread(() -> {
            switch (kind) {
                case "on": target.laneOn(key, intValue, strValue); return null;
                case "do": target.laneDo(key, intValue, boolValue, strValue); return null;
                case "is": return target.laneIs(key, intValue, strValue);
                case "jump": return target.laneJump(key, strValue, intValue);
                case "set": target.laneSet(key, intValue, boolValue, strValue, anyObject); return null;
                case "getInt": return target.laneGetInt(key, intValue, strValue);
                case "getString": return target.laneGetString(key, intValue, strValue);
                case "getLong": return target.laneGetLong(key, intValue, strValue);
                case "getFloat": return target.laneGetFloat(key, intValue, strValue);
                case "getDouble": return target.laneGetDouble(key, intValue, strValue);
                case "getObject": return target.laneGetObject(key, intValue, strValue);
                default: throw new IllegalArgumentException("no lane method kind " + kind);
            }
        });
    }

    /** Calls the lane's handler directly with any argument list, as a careless host might. */
    public static Object askGameRaw(String methodName, Object[] args) {
        Object target = INSTANCE.lane;
        if (target == null) return "no lane";
        return onHostThread(() -> {
            Method method = null;
            for (Method m : GameLane.class.getMethods())
                if (m.getName().equals(methodName)) method = m;
            try {
                return Proxy.getInvocationHandler(target).invoke(target, method, args);
            } catch (Throwable t) {
                throw new RuntimeException(t);
            }
        });
    }

    private static Object onHostThread(Callable<Object> call) {
        try {
            return INSTANCE.events.submit(call).get(10, TimeUnit.SECONDS);
        } catch (ExecutionException e) {
            return "exception: " + e.getCause();
        } catch (Exception e) {
            return "exception: " + e;
        }
    }

    /** Starts `threads` host threads that each send `calls` notifications with this key. */
    public static void startStorm(int threads, int calls, String key) {
        GameLane target = INSTANCE.lane;
        if (target == null) return;
        CountDownLatch start = new CountDownLatch(1);
        synchronized (INSTANCE.storm) {
            for (int t = 0; t < threads; t++) {
                int id = t;
                Thread thread = new Thread(() -> {
                    try {
                        start.await();
                    } catch (InterruptedException e) {
                        return;
                    }
                    for (int i = 0; i < calls; i++) {
                        target.laneOn(key, id, "");
                        INSTANCE.stormCalls.incrementAndGet();
                    }
                }, "reference-host-storm-" + t);
                thread.setDaemon(true);
                INSTANCE.storm.add(thread);
                thread.start();
            }
        }
        start.countDown();
    }

    /** Waits for the storm threads and answers how many calls they made in all. */
    public static int awaitStorm() {
        synchronized (INSTANCE.storm) {
            for (Thread thread : INSTANCE.storm) {
                try {
                    thread.join();
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                }
            }
            INSTANCE.storm.clear();
        }
        return INSTANCE.stormCalls.getAndSet(0);
    }
}
