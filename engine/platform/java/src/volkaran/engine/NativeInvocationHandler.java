package volkaran.engine;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Lets native code implement a Java interface: every call on the proxy goes to one native function
 * together with the method name and the arguments. The handle names the native receiver; once the
 * native side has let it go, calls answer the zero value of their result type.
 */
public final class NativeInvocationHandler implements InvocationHandler {
    /** What the native side answers for a receiver that is gone. */
    static final Object DROPPED = new Object();

    private final long handle;
    private final String interfaceName;

    private NativeInvocationHandler(long handle, String interfaceName) {
        this.handle = handle;
        this.interfaceName = interfaceName;
    }

    /** A proxy of the named interface whose calls go to the native receiver with this handle. */
    public static Object create(String interfaceName, long handle) throws ClassNotFoundException {
        Class<?> type = Class.forName(interfaceName, false, ClassLoader.getSystemClassLoader());
        return Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type},
                new NativeInvocationHandler(handle, interfaceName));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) return invokeObjectMethod(proxy, method, args);
        Object result = invokeNative(handle, method.getName(), args);
        if (result == DROPPED) return zeroOf(method.getReturnType());
        return result;
    }

    private Object invokeObjectMethod(Object proxy, Method method, Object[] args) {
        switch (method.getName()) {
            case "equals":
                return args != null && args.length == 1 && args[0] == proxy;
            case "hashCode":
                return System.identityHashCode(proxy);
            default:
                return "native " + interfaceName + "#" + handle;
        }
    }

    private static Object zeroOf(Class<?> type) {
        if (!type.isPrimitive() || type == void.class) return null;
        if (type == boolean.class) return Boolean.FALSE;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0.0f;
        if (type == double.class) return 0.0;
        if (type == short.class) return (short) 0;
        if (type == byte.class) return (byte) 0;
        return (char) 0;
    }

    private static native Object invokeNative(long handle, String method, Object[] args);
}
