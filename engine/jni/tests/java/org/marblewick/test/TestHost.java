package org.marblewick.test;

import java.util.ArrayList;
import java.util.List;

/**
 * A stand-in for the host activity: it offers the static methods the game
 * calls, records every call with its arguments, and answers what the test
 * told it to. When set throwing, every host method throws instead.
 */
public final class TestHost {
    private static final List<String> calls = new ArrayList<>();
    private static boolean online = false;
    private static String params = "";
    private static boolean throwing = false;

    private TestHost() {}

    public static void setVisibleAdmobBannerJNI(boolean visible) {
        record("setVisibleAdmobBannerJNI(" + visible + ")");
    }

    public static void showAdmobFullScreen() {
        record("showAdmobFullScreen()");
    }

    public static boolean isNetworkOnline() {
        record("isNetworkOnline()");
        return online;
    }

    public static void sendTracker(String name) {
        record("sendTracker(" + name + ")");
    }

    public static void voteApp() {
        record("voteApp()");
    }

    public static void showWebview(String url) {
        record("showWebview(" + url + ")");
    }

    public static String getParams() {
        record("getParams()");
        return params;
    }

    /** A same-named overload with another signature, which must never be the one called. */
    public static void sendTracker(Object name) {
        record("sendTracker(Object)");
    }

    public static String echo(String text) {
        return text;
    }

    /** The UTF-16 code units of the text, as hexadecimal numbers separated by blanks. */
    public static String codeUnits(String text) {
        StringBuilder units = new StringBuilder();
        for (int i = 0; i < text.length(); ++i) {
            if (i > 0) {
                units.append(' ');
            }
            units.append(Integer.toHexString(text.charAt(i)));
        }
        return units.toString();
    }

    public static String nullText() {
        return null;
    }

    public static boolean both(boolean first, String second) {
        return first && second.equals("yes");
    }

    /** The calls recorded since the previous take, one a line. */
    public static String takeCalls() {
        String text = String.join("\n", calls);
        calls.clear();
        return text;
    }

    public static void setOnline(boolean value) {
        online = value;
    }

    public static void setParams(String value) {
        params = value;
    }

    public static void setThrowing(boolean value) {
        throwing = value;
    }

    private static void record(String call) {
        if (throwing) {
            throw new IllegalStateException("host failure in " + call);
        }
        calls.add(call);
    }
}
